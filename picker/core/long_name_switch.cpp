/*
 * Sets the long-name flags from the mode letters so that "r" implies "u" and "u" implies "l";
 * without long names all three stay false.
 */
#include "core/long_name_switch.h"

#include "settings/picker_options.h"

bool LongNameMode = false;
bool UnixForm = false;
bool RawForm = false;
bool MenuLeftGiven = false;
bool MenuRowsGiven = false;

void ReadLongNameModes() {
  RawForm = kLongNames && PickerOptions.ModeLetters.Find('r') != 0;
  UnixForm = RawForm || (kLongNames && PickerOptions.ModeLetters.Find('u') != 0);
  LongNameMode = UnixForm || (kLongNames && PickerOptions.ModeLetters.Find('l') != 0);
}
