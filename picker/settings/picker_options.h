// The picker's options: the defaults, overwritten by the command line, and
// read-only once it has been read. What a screen derives from them lies in
// its layout (screens/menu_layout.h), the result of the run in the choice
// (chosen_name.h).
#ifndef PICKER_SETTINGS_PICKER_OPTIONS_H
#define PICKER_SETTINGS_PICKER_OPTIONS_H

#include <stdint.h>

#include "core/short_text.h"

// The eight frame characters: top-left, top, top-right, left, right,
// bottom-left, bottom, bottom-right (code page 437).
const uint8_t kFrameCharCount = 8;

struct PickerOptionsRecord {
  ShortText<79> FileMask;
  // /i as given. The 8.3 table takes its first 8 characters; long names
  // take it whole.
  ShortText<255> InitialName;
  ShortText<4> ModeLetters;
  ShortText<255> CommandTemplate;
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

extern PickerOptionsRecord PickerOptions;

// Binds the picker's text to standard output, gives every option its
// default and forgets any earlier choice.
void SetDefaults();

// The frame set of a style: 2 double line, 1 single line, else blanks.
void FrameCharsOfStyle(int16_t style, char out[kFrameCharCount]);

#endif
