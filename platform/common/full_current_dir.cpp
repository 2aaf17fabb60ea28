// The current directory with its drive in front, the same on every host:
// "X:\" and then what BareCurrentDir gives, so that the two readings never
// disagree on which directories have a DOS path.
#include "platform/files.h"

uint16_t FullCurrentDir(uint8_t drive, char* out) {
  uint8_t number = drive == 0 ? static_cast<uint8_t>(CurrentDrive() + 1) : drive;
  out[0] = static_cast<char>('A' + number - 1);
  out[1] = ':';
  out[2] = '\\';
  // kFullDirSize - 3 bytes are left, more than kBareDirSize; a refusal
  // leaves the bare part empty, so "X:\" alone remains.
  return BareCurrentDir(number, out + 3);
}
