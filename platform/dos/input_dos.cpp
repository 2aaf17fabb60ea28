// A file to read, through DOS handles (open 3Dh, read 3Fh, close 3Eh).
#include "dos_host.h"
#include "platform/process.h"

namespace {

// One buffer serves every open file: each ReadInputChunk overwrites what the previous one handed
// out, so its data holds only until the next read.
const uint16_t kInputBufferSize = 1024;
uint8_t gInput[kInputBufferSize];

}  // namespace

bool OpenInputFile(InputFile& file, const char* path) {
  file.error = 0;
  // A handle of -1 marks the file as not open, so CloseInputFile does nothing after a failed open.
  file.handle = -1;
  doshost::DosRegisters regs = {0x3D00, 0, 0, doshost::Offset(path), 0, 0};
  if (!doshost::CallDos(regs)) {
    // On failure DOS leaves its error code in AX, later turned into text by InputErrorText.
    file.error = static_cast<int16_t>(regs.ax);
    return false;
  }
  file.handle = regs.ax;
  return true;
}

int32_t ReadInputChunk(InputFile& file, const uint8_t** data) {
  doshost::DosRegisters regs = {
      0x3F00, static_cast<uint16_t>(file.handle), kInputBufferSize, doshost::Offset(gInput), 0, 0};
  if (!doshost::CallDos(regs)) {
    file.error = static_cast<int16_t>(regs.ax);
    return -1;
  }
  *data = gInput;
  // AX holds the count of bytes read; 0 means the end of the file.
  return regs.ax;
}

const char* InputErrorText(const InputFile& file) {
  switch (file.error) {
    case 2:
      return "file not found";
    case 3:
      return "path not found";
    case 4:
      return "too many open files";
    case 5:
      return "access denied";
    case 6:
      return "invalid handle";
    case 0x1E:
      return "read fault";
    case 0x1F:
      return "general failure";
    default:
      return "DOS error";
  }
}

void CloseInputFile(InputFile& file) {
  if (file.handle < 0) return;
  doshost::DosRegisters regs = {0x3E00, static_cast<uint16_t>(file.handle), 0, 0, 0, 0};
  doshost::CallDos(regs);
  file.handle = -1;
}
