// The main sequence: usage, start state, base path, walk, restore.
#include "platform/dir_walk.h"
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

// Whether the base has a drive letter in front.
bool HasDrive(const char* text, uint16_t length) {
  return length >= 2 && text[1] == ':';
}

// A base typed as a bare name (after any drive) is still a path the person
// typed: spelt ".\name", the host follows it as cd does (a link to a
// directory too), where a bare name would be taken as an entry found by the
// walk. DOS enters ".\name" and "name" alike.
bool NeedsHerePrefix(const char* text, uint16_t length) {
  uint16_t start = HasDrive(text, length) ? 2 : 0;
  for (uint16_t i = start; i < length; ++i) {
    if (text[i] == '\\' || text[i] == '/') return false;
  }
  return length > start;
}

// Copies the base into gBasePath, with ".\" put in where NeedsHerePrefix
// asks for it; false when it does not fit.
bool CopyBasePath(const char* base, uint16_t length) {
  bool prefix = NeedsHerePrefix(base, length);
  uint16_t drive = HasDrive(base, length) ? 2 : 0;
  if (length + (prefix ? 2 : 0) >= kBasePathSize) return false;
  char* to = gBasePath;
  for (uint16_t i = 0; i < length; ++i) {
    if (i == drive && prefix) {
      *to++ = '.';
      *to++ = '\\';
    }
    *to++ = base[i];
  }
  *to = '\0';
  return true;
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

  // The name is erased in each directory visited; one holding a path or a
  // drive would reach outside the two levels.
  if (!IsBareFileName(ParamStr(3))) {
    WriteNameHoldsPath(ParamStr(3));
    return Finish(kExitNameHoldsPath);
  }

  gStartDir[0] = '\0';
  BareCurrentDir(0, gStartDir);
  uint8_t startDrive = CurrentDrive();

  const char* base = ParamStr(1);
  uint16_t baseLength = LengthBeforeSemicolon(base);
  if (!CopyBasePath(base, baseLength) || ChangeDir(gBasePath) != 0) {
    WriteNoDirectory(base, baseLength);
    return Finish(kExitNoBaseDir);
  }
  if (HasDrive(base, baseLength)) SelectDrive(DriveOfLetter(base[0]));

  WalkEnd end = WalkMatchingDirs(ParamStr(2), ParamStr(3));

  SelectDrive(startDrive);
  ChangeDir("\\");
  ChangeDir(gStartDir);
  if (end == kWalkNoHandles) {
    ReportWalkStopped();
    return Finish(kExitWalkStopped);
  }
  if (end == kWalkNoMemory) {
    WriteStderrLine("Runtime error 203");
    return Finish(kHeapOverflowExitCode);
  }
  return Finish(end == kWalkOutputFailed ? kExitOutputFailed : kExitWalked);
}
