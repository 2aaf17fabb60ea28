#include "core/text_output.h"

#include <platform/process.h>

#include "core/long_name_switch.h"

namespace {

bool gOutputFailed = false;

uint16_t TextLength(const char* text) {
  uint16_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

}  // namespace

void StartTextOutput() {
  // Standard output is the process's handle 1 on every host; what is left to
  // do is to forget a failure of an earlier run in the same process (tests).
  gOutputFailed = false;
}

namespace {

// Inlined into WriteLine: the DOS build, which writes no Unix line, keeps
// one function as it always had.
inline __attribute__((always_inline)) RunStatus WriteEndedLine(const char* prefix, const char* chars, uint16_t count,
                         const char* lineEnd, uint16_t lineEndLength) {
  if (gOutputFailed) return kRunOutputFailed;
  bool ok = WriteStdout(prefix, TextLength(prefix)) && WriteStdout(chars, count) &&
            WriteStdout(lineEnd, lineEndLength) && FlushStdout();
  if (ok) return kRunGoesOn;
  gOutputFailed = true;
  WriteStderrLine("tamarlin: cannot write to standard output");
  return kRunOutputFailed;
}

}  // namespace

RunStatus WriteLine(const char* prefix, const char* chars, uint16_t count) {
  return WriteEndedLine(prefix, chars, count, "\r\n", 2);
}

RunStatus WriteUnixLine(const char* chars, uint16_t count) {
  return WriteEndedLine("", chars, count, "\n", 1);
}

namespace {

// The Unix form's standard output is what a script captures or sources: its
// messages go to standard error, whole, as one line.
void WriteStderrMessage(const char* prefix, const char* chars, uint16_t count) {
  static char line[512];
  uint16_t n = 0;
  while (prefix[n] != '\0' && n < sizeof line - 1) {
    line[n] = prefix[n];
    ++n;
  }
  for (uint16_t i = 0; i < count && n < sizeof line - 1; ++i) line[n++] = chars[i];
  line[n] = '\0';
  WriteStderrLine(line);
}

}  // namespace

RunStatus EndWithLine(const char* prefix, const char* chars, uint16_t count) {
  if constexpr (kLongNames) {
    if (UnixForm) {
      WriteStderrMessage(prefix, chars, count);
      return kRunEndsWithMessage;
    }
  }
  RunStatus status = WriteLine(prefix, chars, count);
  return status != kRunGoesOn ? status : kRunEndsWithMessage;
}
