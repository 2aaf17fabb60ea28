// Standard output (buffered) and standard error through DOS handles 1 and 2.
// When standard output is the screen, DOS itself writes at the cursor.
#include "dos_host.h"
#include "platform/process.h"

namespace {

const uint16_t kStdoutHandle = 1;
const uint16_t kStderrHandle = 2;
const uint16_t kOutputBufferSize = 512;

char gOutput[kOutputBufferSize];
uint16_t gOutputUsed = 0;
bool gOutputFailed = false;

// A short count is a full disk: DOS reports no error for it.
bool WriteHandle(uint16_t handle, const char* data, uint16_t count) {
  if (count == 0) return true;
  doshost::DosRegisters regs = {0x4000, handle, count, doshost::Offset(data), 0, 0};
  return doshost::CallDos(regs) && regs.ax == count;
}

uint16_t TextLength(const char* text) {
  uint16_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

}  // namespace

bool FlushStdout() {
  if (gOutputFailed) return false;
  bool ok = WriteHandle(kStdoutHandle, gOutput, gOutputUsed);
  gOutputUsed = 0;
  if (!ok) gOutputFailed = true;
  return ok;
}

bool WriteStdout(const char* data, uint16_t count) {
  while (count > 0) {
    if (gOutputFailed) return false;
    if (gOutputUsed == kOutputBufferSize && !FlushStdout()) return false;
    uint16_t room = kOutputBufferSize - gOutputUsed;
    uint16_t piece = count < room ? count : room;
    for (uint16_t i = 0; i < piece; ++i) gOutput[gOutputUsed + i] = data[i];
    gOutputUsed += piece;
    data += piece;
    count -= piece;
  }
  return !gOutputFailed;
}

// DOS has no pipe whose reader can go away.
void EndQuietlyOnClosedPipe() {}

void WriteStderrLine(const char* text) {
  WriteHandle(kStderrHandle, text, TextLength(text));
  WriteHandle(kStderrHandle, "\r\n", 2);
}
