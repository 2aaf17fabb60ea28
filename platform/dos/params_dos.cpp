// The parameters: the command tail from the PSP, split once at start.
#include "dos_host.h"
#include "platform/machine.h"
#include "platform/process.h"

namespace {

// The PSP holds the tail's length at 80h and the characters from 81h, ended
// by a carriage return.
const uint16_t kTailLengthOffset = 0x80;
const uint16_t kTailOffset = 0x81;
const uint8_t kMaxTail = 127;

char gTail[kMaxTail + 1];
char gWordStorage[256];
const char* gWords[kMaxParams];
uint8_t gWordCount = 0;

uint16_t OwnSegment() {
  uint16_t segment;
  asm("mov %%ds, %0" : "=r"(segment));
  return segment;
}

}  // namespace

namespace doshost {

void TakeCommandTail() {
  uint16_t psp = OwnSegment();
  uint8_t length = FarReadByte(psp, kTailLengthOffset);
  if (length > kMaxTail) length = kMaxTail;
  uint8_t used = 0;
  while (used < length) {
    char c = static_cast<char>(FarReadByte(psp, kTailOffset + used));
    if (c == '\r') break;
    gTail[used++] = c;
  }
  gTail[used] = '\0';
  gWordCount = SplitCommandTail(gTail, kParamsHonourQuotes, gWordStorage, gWords);
}

}  // namespace doshost

uint8_t ParamCount() {
  return gWordCount;
}

const char* ParamStr(uint8_t index) {
  if (index == 0 || index > gWordCount) return "";
  return gWords[index - 1];
}
