// The DOS file services. Every search record is its own disk transfer area,
// set before each search call, so searches can nest and the command tail at
// PSP:80h is never overwritten.
#include "dos_host.h"
#include "platform/files.h"

namespace {

using doshost::CallDos;
using doshost::DosRegisters;
using doshost::Offset;

uint16_t Status(bool ok, const DosRegisters& regs) {
  return ok ? 0 : regs.ax;
}

void SetTransferArea(SearchRecord& record) {
  DosRegisters regs = {0x1A00, 0, 0, Offset(&record), 0, 0};
  CallDos(regs);
}

bool HasWildcard(const char* name) {
  for (; *name != '\0'; ++name) {
    if (*name == '*' || *name == '?') return true;
  }
  return false;
}

}  // namespace

uint16_t StartSearch(const char* mask, uint8_t attributes, SearchRecord& record) {
  SetTransferArea(record);
  DosRegisters regs = {0x4E00, 0, attributes, Offset(mask), 0, 0};
  return Status(CallDos(regs), regs);
}

// DOS fills the whole record in one call anyway.
uint16_t StartNameSearch(const char* mask, uint8_t attributes, SearchRecord& record) {
  return StartSearch(mask, attributes, record);
}

uint16_t NextMatch(SearchRecord& record) {
  SetTransferArea(record);
  DosRegisters regs = {0x4F00, 0, 0, 0, 0, 0};
  return Status(CallDos(regs), regs);
}

void EndSearch(SearchRecord&) {}

uint16_t BareCurrentDir(uint8_t drive, char* out) {
  DosRegisters regs = {0x4700, 0, 0, drive, Offset(out), 0};
  bool ok = CallDos(regs);
  if (!ok) out[0] = '\0';
  return Status(ok, regs);
}

uint16_t LongBareCurrentDir(char* out, uint16_t size) {
  if (size < kBareDirSize) return kDosPathNotFound;
  return BareCurrentDir(0, out);
}

uint16_t ChangeDir(const char* path) {
  DosRegisters regs = {0x3B00, 0, 0, Offset(path), 0, 0};
  return Status(CallDos(regs), regs);
}

uint8_t CurrentDrive() {
  DosRegisters regs = {0x1900, 0, 0, 0, 0, 0};
  CallDos(regs);
  return static_cast<uint8_t>(regs.ax & 0xFF);
}

void SelectDrive(uint8_t drive) {
  DosRegisters regs = {0x0E00, 0, 0, drive, 0, 0};
  CallDos(regs);
}

uint16_t EraseFile(const char* name) {
  // Some DOS versions expand wildcards in a delete; only one named file may go.
  if (HasWildcard(name)) return kDosFileNotFound;
  DosRegisters regs = {0x4100, 0, 0, Offset(name), 0, 0};
  return Status(CallDos(regs), regs);
}
