// The picker's one settings record, filled from the defaults and the command
// line before any other stage runs, and read directly by every stage.
#ifndef PICKER_PICKER_SETTINGS_H
#define PICKER_PICKER_SETTINGS_H

#include <stdint.h>

#include "run_status.h"
#include "short_text.h"

// The eight frame characters: top-left, top, top-right, left, right,
// bottom-left, bottom, bottom-right (code page 437).
const uint8_t kFrameCharCount = 8;

struct PickerSettingsRecord {
  ShortText<79> FileMask;
  ShortText<8> InitialName;
  ShortText<4> ModeLetters;
  ShortText<255> CommandTemplate;
  ShortText<79> SelectedName;
  uint8_t TitleAttr;
  uint8_t FrameAttr;
  uint8_t ItemAttr;
  uint8_t CurrentAttr;
  uint8_t EditAttr;
  uint8_t MessageAttr;
  char FrameChars[kFrameCharCount];
  int16_t MenuTop;
  int16_t MenuLeft;
  int16_t NameWidth;
  int16_t FrameStyle;
  int16_t EditTop;
  int16_t EditLeft;
  int16_t EditWidth;
  ShortText<255> EditTitle;
  int16_t MenuRows;
};

extern PickerSettingsRecord PickerSettings;

// Binds the picker's text to standard output and gives every field its
// default.
void SetDefaults();

// The frame set of a style: 2 double line, 1 single line, else blanks.
void FrameCharsOfStyle(int16_t style, char out[kFrameCharCount]);

// Reads the parameters into PickerSettings. Without parameters it writes the
// help text; on a bad option it writes one error line. Both end the run
// (kRunEndsWithMessage); a failed write gives kRunOutputFailed.
RunStatus ParseCommandLine();

// Applies one parameter of the form [/ or -]letter=value.
RunStatus ParseOption(const ShortText<255>& option);

// Takes the first ";"-separated item off list and converts it: an optional
// sign, then decimal digits or "$" and hexadecimal digits. The result is the
// low 16 bits. An item that is no number writes "Invalid number: " and the
// item, and ends the run.
RunStatus NextNumber(ShortText<255>& list, int16_t& number);

// The 15 help lines, each 59 characters and CR LF.
RunStatus ShowHelp();

#endif
