// prefixer file [prefix]
//
// Copies a text file to standard output line by line, doubling every percent
// sign and putting the prefix and a blank in front of every non-empty line.
// A missing or unopenable file ends the run quietly with code 0; a failed read
// or write ends it with code 2 and one line on standard error, because a
// batch file built from half a copy must not look like a good one. On Unix a
// pipe whose reader has gone (`| head`) ends it quietly, as it ends cat.
#include "line_prefixer.h"
#include "platform/process.h"

// A quoted stretch may hold blanks, so that a prefix of several words can be
// given as one parameter.
const bool kParamsHonourQuotes = true;
// A filter: the file's bytes go on as they are, also to a terminal.
const bool kStdoutShowsControls = false;
const bool kStdoutInConsoleCodePage = false;

namespace {

const int kExitDone = 0;
const int kExitFailed = 2;

// The line for standard error is put together in a fixed buffer; whatever
// does not fit is cut off.
const uint16_t kMessageCapacity = 255;
char gMessage[kMessageCapacity + 1];
uint16_t gMessageUsed = 0;

void AddToMessage(const char* text) {
  while (*text != '\0' && gMessageUsed < kMessageCapacity) gMessage[gMessageUsed++] = *text++;
  gMessage[gMessageUsed] = '\0';
}

}  // namespace

int ProgramMain() {
  // Read by `| head`, the filter ends quietly once the reader has had enough.
  EndQuietlyOnClosedPipe();
  if (ParamCount() < 1) return kExitDone;
  const char* path = ParamStr(1);
  InputFile file;
  if (!OpenInputFile(file, path)) return kExitDone;
  const char* prefix = ParamCount() >= 2 ? ParamStr(2) : nullptr;
  PrefixOutcome outcome = PrefixLines(file, prefix);
  if (outcome == kPrefixReadFailed) {
    AddToMessage("prefixer: cannot read ");
    AddToMessage(path);
    AddToMessage(": ");
    AddToMessage(InputErrorText(file));
    WriteStderrLine(gMessage);
  } else if (outcome == kPrefixWriteFailed) {
    WriteStderrLine("prefixer: cannot write to standard output");
  }
  CloseInputFile(file);
  return outcome == kPrefixDone ? kExitDone : kExitFailed;
}
