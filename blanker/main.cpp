// blanker: no arguments; any given are ignored.
#include "platform/process.h"
#include "screen_blanker.h"

const bool kParamsHonourQuotes = false;
const bool kStdoutShowsControls = true;
const bool kStdoutInConsoleCodePage = false;

int ProgramMain() { return RunBlanker(); }
