// The one place where the host's long names are switched in. Hosts with
// long names (PLATFORM_LONG_NAMES 1) list them under the mode letters "l"
// and "u"; DOS has none, and every long-name branch of the picker is written
// `if constexpr (kLongNames)` so that the DOS build drops it whole, long
// sources and all, while a misspelt name is a compile error, never code
// dropped in silence.
#ifndef PICKER_TABLE_LONG_NAME_SWITCH_H
#define PICKER_TABLE_LONG_NAME_SWITCH_H

#include <stdint.h>

#include "core/short_text.h"

#if PLATFORM_LONG_NAMES
const bool kLongNames = true;
// A long-name table holds as many names as memory does: positions and counts
// need more than 16 bits.
typedef int32_t TableIndex;
// A typed search prefix may run on to the longest name.
typedef ShortText<255> SearchText;
#else
const bool kLongNames = false;
// A position in the table, 1-based; the DOS form holds at most 1000 names.
typedef int16_t TableIndex;
// No entry holds more than 12 characters, so a longer prefix never matches.
typedef ShortText<12> SearchText;
#endif

// Set from the mode letters as soon as the command line is read: "l" or "u"
// asked for long names, "u" for the Unix form of the output, "r" for that
// form with its inserts as they are, unquoted, for a shell's $(...) to
// capture ("r" implies "u"). Always false on DOS.
extern bool LongNameMode;
extern bool UnixForm;
extern bool RawForm;
void ReadLongNameModes();

// Whether a /p option placed the menu: the long-name forms then keep its
// left column, and otherwise move the menu left to fit the longest name.
// Never read on DOS.
extern bool MenuLeftGiven;
// Whether a /p option gave the menu's rows: the long-name forms then take
// that many (as many as fit), and otherwise as many as the table needs and
// the screen allows. Never read on DOS.
extern bool MenuRowsGiven;

// Whether this run lists long names; a constant false on DOS.
inline bool LongNamesInUse() {
  return kLongNames && LongNameMode;
}

#endif
