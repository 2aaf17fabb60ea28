// The parameters: the command tail from the PSP, split once at start.
#include "dos_host.h"
#include "tail_params.h"

namespace {

// The PSP holds the tail's length at 80h and the characters from 81h, ended
// by a carriage return.
const uint16_t kTailLengthOffset = 0x80;
const uint16_t kTailOffset = 0x81;
const uint8_t kMaxTail = 127;

char gTail[kMaxTail + 1];

// A .COM program's PSP is the start of its own segment, the one DS holds, so
// its bytes are read at their near addresses. Volatile, since no object of
// the program lies there.
uint8_t PspByte(uint16_t offset) {
  return *reinterpret_cast<const volatile uint8_t*>(offset);
}

}  // namespace

namespace doshost {

void TakeCommandTail() {
  uint8_t length = PspByte(kTailLengthOffset);
  if (length > kMaxTail) length = kMaxTail;
  uint8_t used = 0;
  while (used < length) {
    char c = static_cast<char>(PspByte(kTailOffset + used));
    if (c == '\r') break;
    gTail[used++] = c;
  }
  gTail[used] = '\0';
  platformcommon::TakeParamsFromTail(gTail);
}

}  // namespace doshost
