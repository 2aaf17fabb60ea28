// tamarlin, the file picker.
#include <platform/process.h>

#include "main_sequence.h"

// The picker's parameters never hold blanks: a quote is an ordinary
// character.
const bool kParamsHonourQuotes = false;

int ProgramMain() {
  return RunPicker();
}
