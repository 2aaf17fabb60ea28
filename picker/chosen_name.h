// The one result of a run: the name chosen on a screen, which the command
// output then writes. The screens hand over a table entry or the editor's
// text; the main sequence records it here through the name table.
#ifndef PICKER_CHOSEN_NAME_H
#define PICKER_CHOSEN_NAME_H

#include "core/short_text.h"

struct ChosenNameRecord {
  // Empty when nothing was chosen. In the DOS form a table entry as stored
  // (blanks included) or the editor's text, of which the output takes the
  // first 79 characters; with long names the name as the host spells it.
  ShortText<255> Name;
  // Whether Name is an entry of the table (which lies in the table's
  // directory) rather than text typed into the editor.
  bool FromTable;
};

extern ChosenNameRecord ChosenName;

#endif
