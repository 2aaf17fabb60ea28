#include "screens/line_editor.h"

#include <platform/console.h>

#include "core/text_routines.h"
#include "screens/long_line_editor.h"
#include "screens/screen_input.h"
#include "screens/screen_window.h"
#include "screens/selection_menu.h"
#include "settings/picker_options.h"
#include "table/name_table.h"

namespace {

// One edit's working state.
ShortText<255> gEditText;
int16_t gEditPos;
int16_t gFieldWidth;
int16_t gLabelWidth;
KeyCode gKey;
bool gEnding;
bool gChoseFromMenu;

void ShowField() {
  ShortText<255> field;
  field.Assign(gEditText);
  field.Append(Blanks(static_cast<int16_t>(gFieldWidth - gEditText.Length)));
  WriteTextAt(static_cast<uint8_t>(gLabelWidth + 1), 1, field, PickerOptions.EditAttr);
  MoveCursor(static_cast<uint8_t>(gLabelWidth + gEditPos), 1);
}

void TypeCharacter(char c) {
  if (gEditText.Length < gEditPos) {
    gEditText.Append(Blanks(static_cast<int16_t>(gEditPos - 1 - gEditText.Length)));
  }
  gEditText.Insert(static_cast<uint8_t>(gEditPos), &c, 1);
  gEditPos = MinOf(static_cast<int16_t>(gEditPos + 1), gFieldWidth);
}

// A click on the field puts the cursor on that character, or after the
// text when it lies beyond; false for any other place.
bool PlaceCursorAt(const ScreenInput& click) {
  uint8_t x, y;
  if (!ClickInWindow(click, x, y) || x <= gLabelWidth || x > gLabelWidth + gFieldWidth) {
    return false;
  }
  gEditPos =
      MinOf(static_cast<int16_t>(x - gLabelWidth), static_cast<int16_t>(gEditText.Length + 1));
  return true;
}

// The next key into gKey; a click that moved the cursor comes back as
// kKeyMouseClick, so that it, too, parts two Esc keys. Other mouse events
// change nothing.
void ReadEditorInput() {
  for (;;) {
    ScreenInput input = ReadScreenInput();
    if (input.Kind == kInputKey) {
      gKey = input.Key;
      return;
    }
    if (input.Kind == kInputClick && PlaceCursorAt(input)) {
      gKey = kKeyMouseClick;
      return;
    }
  }
}

// Acts on gKey; previous is the key handled before it.
RunStatus HandleKey(KeyCode previous, const ShortText<255>& initial) {
  if (gKey >= kKeySpace && gEditText.Length < gFieldWidth) {
    TypeCharacter(static_cast<char>(gKey));
    return kRunGoesOn;
  }
  switch (gKey) {
    case kKeyUp:
    case kKeyDown:
    case kKeyPgUp:
    case kKeyPgDn:
      return MenuFromEditor();
    case kKeyLeft:
      if (gEditPos == 1) return MenuFromEditor();
      gEditPos = MaxOf(static_cast<int16_t>(gEditPos - 1), 1);
      break;
    case kKeyRight:
      gEditPos = MinOf(static_cast<int16_t>(gEditPos + 1), gFieldWidth);
      break;
    case kKeyHome:
      gEditPos = 1;
      break;
    case kKeyEnd:
      gEditPos = MinOf(gFieldWidth, static_cast<int16_t>(gEditText.Length + 1));
      break;
    case kKeyDel:
      if (gEditPos <= gEditText.Length) {
        gEditText.Delete(static_cast<uint8_t>(gEditPos), 1);
      }
      break;
    case kKeyBackspace:
      if (gEditPos > 1 && gEditPos - 1 <= gEditText.Length) {
        gEditText.Delete(static_cast<uint8_t>(gEditPos - 1), 1);
      }
      gEditPos = MaxOf(static_cast<int16_t>(gEditPos - 1), 1);
      break;
    case kKeyEnter:
      gEnding = true;
      break;
    case kKeyEsc:
      if (previous == kKeyEsc) {
        gEnding = true;
      } else {
        // Back to the text the edit began with, cursor on its last character.
        gEditText.Assign(initial);
        gEditPos = gEditText.Length == 0 ? 1 : MinOf(gFieldWidth, gEditText.Length);
      }
      break;
    default:
      break;
  }
  return kRunGoesOn;
}

}  // namespace

RunStatus MenuFromEditor() {
  KeyCode result;
  RunStatus status = RunMenu(result);
  if (status != kRunGoesOn) return status;
  if (result == kKeyRunEnding) {
    gKey = kKeyRunEnding;
  } else if (result == kKeyEnter) {
    gKey = kKeyEnter;
    // Shown as the field shows it; the caller takes the name itself from
    // the table.
    EditTextOfEntry(CurrentIndex, gEditText);
    gChoseFromMenu = true;
    gEnding = true;
  }
  return kRunGoesOn;
}

bool EditChoseFromMenu() {
  if constexpr (kLongNames) {
    if (LongNameMode) return LongEditChoseFromMenu();
  }
  return gChoseFromMenu;
}

RunStatus EditLine(int16_t x, int16_t y, int16_t width, ShortText<255>& text, KeyCode& key) {
  if constexpr (kLongNames) {
    if (LongNameMode) return EditLongLine(x, y, width, text, key);
  }
  const PickerOptionsRecord& s = PickerOptions;
  ShortText<255> initial;
  initial.Assign(text);
  gEditText.Assign(text);
  gChoseFromMenu = false;
  // A field narrower than one column is not supported; positions keep to
  // column 1 at least so that no edit goes before the text.
  gFieldWidth = MaxOf(width, 1);

  bool labelled = s.EditTitle.Length > 0;
  ScreenWindow window;
  bool opened =
      labelled
          ? OpenScreenWindow(window, x, y, static_cast<int16_t>(x + width + 4 + s.EditTitle.Length),
                             static_cast<int16_t>(y + 2))
          : OpenScreenWindow(window, x, y, static_cast<int16_t>(x + width - 1), y);
  if (!opened) return HeapOverflow();

  gLabelWidth = 0;
  if (labelled) {
    DrawFrame("", 0, s.FrameChars, s.TitleAttr, s.FrameAttr);
    ShortText<255> label;
    label.Assign(" ", 1);
    label.Append(s.EditTitle);
    label.Append(' ');
    label.Append(Blanks(width));
    label.Append(' ');
    WriteTextAt(1, 1, label, s.ItemAttr);
    gLabelWidth = static_cast<int16_t>(s.EditTitle.Length + 2);
  }
  gEditPos = 1;
  KeyCode previous = kKeyEsc;
  gEnding = false;

  ShowField();
  ReadEditorInput();
  // Typing replaces the initial text; a cursor key or a click as the first
  // key edits it.
  if (gKey >= kKeySpace) {
    gEditText.Clear();
  }
  for (;;) {
    if (gKey == kKeyRunEnding) {
      AbandonScreenWindow(window);
      key = kKeyRunEnding;
      return kRunGoesOn;
    }
    RunStatus status = HandleKey(previous, initial);
    if (status != kRunGoesOn) {
      AbandonScreenWindow(window);
      return status;
    }
    if (gKey == kKeyRunEnding) continue;
    ShowField();
    previous = gKey;
    if (gEnding) break;
    ReadEditorInput();
  }

  CloseScreenWindow(window, labelled);
  key = gKey;
  if (key == kKeyEnter) text.Assign(gEditText);
  return kRunGoesOn;
}
