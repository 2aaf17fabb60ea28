// The main sequence: usage, start state, base path, walk, restore.
#include "platform/files.h"
#include "platform/process.h"
#include "remover.h"
#include "remover_output.h"
#include "remover_walk.h"

namespace {

// A DOS command tail holds at most 127 characters; a Unix parameter may be
// longer, and a base path too long for this buffer is treated as no
// directory rather than cut (a cut path could name another directory).
const uint16_t kBasePathSize = 256;

char gStartDir[kBareDirSize];
char gBasePath[kBasePathSize];

// The length of the base path up to its first ";" (or its end).
uint16_t LengthBeforeSemicolon(const char* text) {
  uint16_t length = 0;
  while (text[length] != '\0' && text[length] != ';' && length < 0xFFFF) ++length;
  return length;
}

// 'a'..0x7F count from 'a', anything else from 'A'.
uint8_t DriveOfLetter(char letter) {
  uint8_t code = static_cast<uint8_t>(letter);
  return static_cast<uint8_t>(code >= 0x61 && code <= 0x7F ? code - 0x61 : code - 0x41);
}

int Finish(int code) {
  if (!FlushStdout()) {
    ReportOutputFailure();
    return kExitOutputFailed;
  }
  return code;
}

}  // namespace

int RunRemover() {
  if (ParamCount() < 3) {
    WriteUsage();
    return Finish(kExitUsage);
  }

  gStartDir[0] = '\0';
  BareCurrentDir(0, gStartDir);
  uint8_t startDrive = CurrentDrive();

  const char* base = ParamStr(1);
  uint16_t baseLength = LengthBeforeSemicolon(base);
  bool fits = baseLength < kBasePathSize;
  if (fits) {
    for (uint16_t i = 0; i < baseLength; ++i) gBasePath[i] = base[i];
    gBasePath[baseLength] = '\0';
  }
  if (!fits || ChangeDir(gBasePath) != 0) {
    WriteNoDirectory(base, baseLength);
    return Finish(kExitNoBaseDir);
  }
  if (gBasePath[0] != '\0' && gBasePath[1] == ':') SelectDrive(DriveOfLetter(gBasePath[0]));

  WalkEnd end = WalkMatchingDirs(gBasePath, ParamStr(2), ParamStr(3));

  SelectDrive(startDrive);
  ChangeDir("\\");
  ChangeDir(gStartDir);
  return Finish(end == kWalkOutputFailed ? kExitOutputFailed : kExitWalked);
}
