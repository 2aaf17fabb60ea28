// tamarlin, the file picker.
#include <platform/process.h>

#include "main_sequence.h"

// The picker's parameters never hold blanks: a quote is an ordinary
// character.
const bool kParamsHonourQuotes = false;
// The command lines name files that anybody may have named.
const bool kStdoutShowsControls = true;
// cmd.exe reads the command lines in the console's code page.
const bool kStdoutInConsoleCodePage = true;

int ProgramMain() {
  return RunPicker();
}
