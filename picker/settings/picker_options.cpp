/*
 * Holds the program's one options record and gives it its defaults before the command line
 * overwrites them. FrameCharsOfStyle turns a style number into the eight frame characters, used
 * here for the default style and again once the command line's style is known.
 */
#include "settings/picker_options.h"

#include "chosen_name.h"
#include "core/long_name_switch.h"
#include "core/text_output.h"

PickerOptionsRecord PickerOptions;

namespace {

const char kDoubleFrame[kFrameCharCount] = {'\xC9', '\xCD', '\xBB', '\xBA',
                                            '\xBA', '\xC8', '\xCD', '\xBC'};
const char kSingleFrame[kFrameCharCount] = {'\xDA', '\xC4', '\xBF', '\xB3',
                                            '\xB3', '\xC0', '\xC4', '\xD9'};

}  // namespace

void FrameCharsOfStyle(int16_t style, char out[kFrameCharCount]) {
  for (uint8_t i = 0; i < kFrameCharCount; ++i) {
    // Only 2 and 1 have sets: every other style, 0 and negatives included, gives eight blanks, so
    // the frame is drawn with spaces.
    out[i] = style == 2 ? kDoubleFrame[i] : style == 1 ? kSingleFrame[i] : ' ';
  }
}

void SetDefaults() {
  // Text output is bound first, so the help or an error line can be written.
  StartTextOutput();
  PickerOptionsRecord& s = PickerOptions;
  s.FileMask.Assign("*.*");
  s.InitialName.Clear();
  s.ModeLetters.Assign("NE");
  s.CommandTemplate.Clear();
  s.TitleAttr = 0x70;
  s.FrameAttr = 0x70;
  s.ItemAttr = 0x70;
  s.CurrentAttr = 0x30;
  s.EditAttr = 0x1E;
  s.MessageAttr = 0x4E;
  // Derived from FrameStyle once the command line is read; the default
  // style's set until then.
  FrameCharsOfStyle(1, s.FrameChars);
  s.MenuTop = 10;
  s.MenuLeft = 40;
  s.NameWidth = 12;
  s.FrameStyle = 1;
  s.EditTop = 0;
  s.EditLeft = 0;
  s.EditWidth = 12;
  s.EditTitle.Clear();
  s.MenuRows = 10;
  ChosenName.Name.Clear();
  ChosenName.FromTable = false;
  // The given-flags start false, so only a /p that actually gives a number sets them.
  if constexpr (kLongNames) {
    MenuLeftGiven = false;
    MenuRowsGiven = false;
  }
}
