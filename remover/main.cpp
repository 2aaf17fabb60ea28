// skorvi's entry: the whole program is RunRemover.
#include "platform/process.h"
#include "remover.h"

// A double-quoted stretch of the DOS command tail may hold blanks, so a base
// path or name with a blank in it can be given.
const bool kParamsHonourQuotes = true;
// The report lines name directories that anybody may have named.
const bool kStdoutShowsControls = true;
const bool kStdoutInConsoleCodePage = false;

int ProgramMain() {
  return RunRemover();
}
