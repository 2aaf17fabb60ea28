#include "screens/long_line_editor.h"

#include <platform/console.h>
#include <platform/host_screen.h>
#include <platform/process.h>
#include <platform/screen_size.h>

#include "core/text_routines.h"
#include "screens/glyph_cells.h"
#include "screens/screen_input.h"
#include "screens/screen_resize.h"
#include "screens/screen_window.h"
#include "screens/selection_menu.h"
#include "screens/window_layer.h"
#include "settings/picker_options.h"
#include "table/long_name_table.h"
#include "table/name_cells.h"
#include "table/name_glyphs.h"

namespace {

// One position of the text: a character with its marks.
struct EditCharacter {
  CellGlyph Glyph;  // as the field shows it
  uint8_t Cells;    // 1 or 2
  // Where the character and its marks lie in the initial text: 1-based
  // start and byte count; 0 when it was typed.
  uint8_t Origin;
  uint8_t Length;
  // What was typed: the whole character when Origin is 0, else marks
  // typed onto it, each given back in UTF-8 after its own bytes.
  CellGlyph Typed;
};

struct EditText {
  EditCharacter Chars[255];
  uint8_t Count;
};

// One edit's working state.
EditText gText;
EditText gInitial;
ShortText<255> gInitialBytes;
int16_t gPos;  // 1-based position of the cursor
int16_t gFieldWidth;
int16_t gLabelWidth;
KeyCode gKey;
bool gEnding;
bool gChoseFromMenu;

CellGlyph Blank() {
  return GlyphOf(' ');
}

// The text's characters read from name bytes; with origins when they are
// the initial text, each keeping the exact bytes it stands for.
void ReadText(const char* chars, uint16_t length, bool origins, EditText& text) {
  text.Count = 0;
  for (uint16_t i = 0; i < length && text.Count < 255;) {
    uint16_t start = i;
    ShownCharacter shown = NextShownCharacter(chars, length, i);
    EditCharacter& c = text.Chars[text.Count++];
    c.Glyph = shown.Glyph;
    c.Cells = shown.Cells;
    c.Origin = origins ? static_cast<uint8_t>(start + 1) : 0;
    c.Length = static_cast<uint8_t>(i - start);
    c.Typed.Count = 0;
  }
}

// Cells of the positions before p; positions past the text stand for the
// blanks a typed character would bring before it.
int16_t CellsBefore(int16_t p) {
  int16_t cells = 0;
  for (int16_t k = 1; k < p; ++k) {
    cells = static_cast<int16_t>(cells + (k <= gText.Count ? gText.Chars[k - 1].Cells : 1));
  }
  return cells;
}

int16_t TextCells() {
  return CellsBefore(static_cast<int16_t>(gText.Count + 1));
}

// The cursor stays on a cell of the field.
bool PositionFits(int16_t p) {
  return p >= 1 && CellsBefore(p) < gFieldWidth;
}

uint16_t BytesOf(const EditCharacter& c) {
  ShortText<255> utf8;
  utf8.Clear();
  for (uint8_t m = 0; m < c.Typed.Count; ++m) AppendUtf8(c.Typed.CodePoints[m], utf8);
  uint16_t own = c.Origin != 0 ? c.Length : 0;
  return static_cast<uint16_t>(own + utf8.Length);
}

uint16_t TextBytes() {
  uint16_t bytes = 0;
  for (uint8_t k = 0; k < gText.Count; ++k) {
    bytes = static_cast<uint16_t>(bytes + BytesOf(gText.Chars[k]));
  }
  return bytes;
}

void NameOfText(ShortText<255>& name) {
  name.Clear();
  for (uint8_t k = 0; k < gText.Count; ++k) {
    const EditCharacter& c = gText.Chars[k];
    if (c.Origin != 0) name.Append(gInitialBytes.Chars + c.Origin - 1, c.Length);
    for (uint8_t m = 0; m < c.Typed.Count; ++m) AppendUtf8(c.Typed.CodePoints[m], name);
  }
}

void InsertAt(int16_t p, const EditCharacter& c) {
  // Positions run from 1 to one past the text; the text holds 255 at most.
  if (p < 1 || p > gText.Count + 1 || gText.Count == 255) return;
  const uint8_t at = static_cast<uint8_t>(p - 1);
  for (uint8_t k = gText.Count; k > at; --k) gText.Chars[k] = gText.Chars[k - 1];
  gText.Chars[at] = c;
  ++gText.Count;
}

void DeleteAt(int16_t p) {
  if (p < 1 || p > gText.Count) return;
  for (int16_t k = p; k < gText.Count; ++k) gText.Chars[k - 1] = gText.Chars[k];
  --gText.Count;
}

EditCharacter TypedOf(uint32_t character, int8_t cells) {
  EditCharacter c;
  c.Glyph = cells > 0 ? GlyphOf(character) : PlaceholderGlyph();
  c.Cells = cells > 0 ? static_cast<uint8_t>(cells) : 1;
  c.Origin = 0;
  c.Length = 0;
  c.Typed = GlyphOf(character);
  return c;
}

void ShowField() {
  CellGlyph field[255];
  int16_t cell = 0;
  for (uint8_t k = 0; k < gText.Count && cell < gFieldWidth; ++k) {
    const EditCharacter& c = gText.Chars[k];
    // A double-width character that the field's end would halve shows as
    // a blank.
    if (cell + c.Cells > gFieldWidth) break;
    field[cell++] = c.Glyph;
    if (c.Cells == 2) field[cell++] = CellGlyph{};  // its right half
  }
  while (cell < gFieldWidth) field[cell++] = Blank();
  WriteGlyphsAt(static_cast<uint8_t>(gLabelWidth + 1), 1, field, static_cast<uint8_t>(gFieldWidth),
                PickerOptions.EditAttr);
  MoveCursor(static_cast<uint8_t>(gLabelWidth + CellsBefore(gPos) + 1), 1);
}

void TypeCharacter() {
  uint32_t character = TypedCharacter(static_cast<uint8_t>(gKey));
  int8_t cells = CellsOfCharacter(character);
  ShortText<255> utf8;
  utf8.Clear();
  AppendUtf8(character, utf8);
  if (cells == 0) {
    // A mark joins the character before the cursor, and shows with it
    // unless that is the placeholder.
    if (gPos < 2 || gPos - 1 > gText.Count) return;
    EditCharacter& c = gText.Chars[gPos - 2];
    if (c.Typed.Count >= kMaxGlyphCodePoints || TextBytes() + utf8.Length > 255) return;
    c.Typed.CodePoints[c.Typed.Count++] = character;
    bool placeholder = c.Glyph.CodePoints[0] == PlaceholderGlyph().CodePoints[0];
    if (!placeholder && c.Glyph.Count < kMaxGlyphCodePoints) {
      c.Glyph.CodePoints[c.Glyph.Count++] = character;
    }
    return;
  }
  EditCharacter typed = TypedOf(character, cells);
  int16_t blanks = gPos > gText.Count + 1 ? static_cast<int16_t>(gPos - 1 - gText.Count) : 0;
  if (TextCells() + blanks + typed.Cells > gFieldWidth) return;
  if (TextBytes() + blanks + utf8.Length > 255) return;
  while (gText.Count + 1 < gPos) InsertAt(static_cast<int16_t>(gText.Count + 1), TypedOf(' ', 1));
  InsertAt(gPos, typed);
  if (PositionFits(static_cast<int16_t>(gPos + 1))) ++gPos;
}

// A click on the field puts the cursor on the character there, or after
// the text when it lies beyond; false for any other place.
bool PlaceCursorAt(const ScreenInput& click) {
  uint8_t x, y;
  if (!ClickInWindow(click, x, y) || x <= gLabelWidth || x > gLabelWidth + gFieldWidth) {
    return false;
  }
  int16_t cell = static_cast<int16_t>(x - gLabelWidth - 1);
  gPos = static_cast<int16_t>(gText.Count + 1);
  for (int16_t p = 1; p <= gText.Count; ++p) {
    if (CellsBefore(static_cast<int16_t>(p + 1)) > cell) {
      gPos = p;
      break;
    }
  }
  while (gPos > 1 && !PositionFits(gPos)) --gPos;
  return true;
}

// The last position the cursor may take at or before p.
int16_t FittingAtMost(int16_t p) {
  while (p > 1 && !PositionFits(p)) --p;
  return p < 1 ? 1 : p;
}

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
    LongName entry = LongEntry(CurrentIndex);
    ReadText(entry.Chars, entry.Length, false, gText);
    gChoseFromMenu = true;
    gEnding = true;
  }
  return kRunGoesOn;
}

RunStatus HandleKey(KeyCode previous) {
  if (gKey >= kKeySpace) {
    TypeCharacter();
    return kRunGoesOn;
  }
  switch (gKey) {
    case kKeyUp:
    case kKeyDown:
    case kKeyPgUp:
    case kKeyPgDn:
      return MenuFromEditor();
    case kKeyLeft:
      if (gPos == 1) return MenuFromEditor();
      --gPos;
      break;
    case kKeyRight:
      if (PositionFits(static_cast<int16_t>(gPos + 1))) ++gPos;
      break;
    case kKeyHome:
      gPos = 1;
      break;
    case kKeyEnd:
      gPos = FittingAtMost(static_cast<int16_t>(gText.Count + 1));
      break;
    case kKeyDel:
      if (gPos <= gText.Count) DeleteAt(gPos);
      break;
    case kKeyBackspace:
      if (gPos > 1 && gPos - 1 <= gText.Count) DeleteAt(static_cast<int16_t>(gPos - 1));
      if (gPos > 1) --gPos;
      break;
    case kKeyEnter:
      gEnding = true;
      break;
    case kKeyEsc:
      if (previous == kKeyEsc) {
        gEnding = true;
      } else {
        // Back to the text the edit began with, cursor on its last character.
        gText = gInitial;
        gPos = FittingAtMost(gText.Count == 0 ? 1 : gText.Count);
      }
      break;
    default:
      break;
  }
  return kRunGoesOn;
}

// Where the field and its label stand: moved in, and cut to the screen.
struct FieldPlace {
  int16_t X;
  int16_t Y;
  int16_t Width;
  uint8_t TitleLength;
};

bool Labelled() {
  return PickerOptions.EditTitle.Length > 0;
}

FieldPlace PlaceField(int16_t x, int16_t y, int16_t width) {
  const int16_t columns = ScreenColumnCount();
  FieldPlace place = {x, y, width < 1 ? static_cast<int16_t>(1) : width,
                      PickerOptions.EditTitle.Length};
  // The label's frame and blanks take five columns besides title and field.
  int16_t besides = Labelled() ? 5 : 0;
  if (besides + place.TitleLength + place.Width > columns) {
    place.Width = static_cast<int16_t>(columns - besides - place.TitleLength);
    if (place.Width < 1) {
      place.Width = 1;
      place.TitleLength = static_cast<uint8_t>(columns - besides - 1);
    }
  }
  FitOnScreen(place.X, place.Y, static_cast<int16_t>(besides + place.TitleLength + place.Width),
              Labelled() ? 3 : 1);
  return place;
}

bool OpenField(ScreenWindow& window, const FieldPlace& place) {
  const PickerOptionsRecord& s = PickerOptions;
  bool opened =
      Labelled()
          ? OpenScreenWindow(window, place.X, place.Y,
                             static_cast<int16_t>(place.X + place.Width + 4 + place.TitleLength),
                             static_cast<int16_t>(place.Y + 2))
          : OpenScreenWindow(window, place.X, place.Y,
                             static_cast<int16_t>(place.X + place.Width - 1), place.Y);
  if (!opened) return false;
  gFieldWidth = place.Width;
  gLabelWidth = 0;
  if (Labelled()) {
    DrawFrame("", 0, s.FrameChars, s.TitleAttr, s.FrameAttr);
    ShortText<255> label;
    label.Assign(" ", 1);
    label.Append(s.EditTitle.Chars, place.TitleLength);
    label.Append(' ');
    label.Append(Blanks(place.Width));
    label.Append(' ');
    WriteTextAt(1, 1, label, s.ItemAttr);
    gLabelWidth = static_cast<int16_t>(place.TitleLength + 2);
  }
  gPos = FittingAtMost(gPos);
  return true;
}

// The next key into gKey; a click that moved the cursor comes back as
// kKeyMouseClick. A new screen size places the field again first.
bool ReadEditorInput(ScreenWindow& window, int16_t x, int16_t y, int16_t width, ScreenSize& was) {
  for (;;) {
    ScreenInput input = ReadScreenInput();
    if (input.Kind == kInputKey && input.Key == kKeyScreenResized) {
      CloseResizedWindow(window, Labelled(), was);
      was = CurrentScreenSize();
      if (!OpenField(window, PlaceField(x, y, width))) return false;
      ShowField();
      continue;
    }
    if (input.Kind == kInputKey) {
      gKey = input.Key;
      return true;
    }
    if (input.Kind == kInputClick && PlaceCursorAt(input)) {
      gKey = kKeyMouseClick;
      return true;
    }
  }
}

}  // namespace

bool LongEditChoseFromMenu() {
  return gChoseFromMenu;
}

RunStatus EditLongLine(int16_t x, int16_t y, int16_t width, ShortText<255>& text, KeyCode& key) {
  gInitialBytes.Assign(text);
  ReadText(text.Chars, text.Length, true, gInitial);
  gText = gInitial;
  gChoseFromMenu = false;
  gPos = 1;
  ScreenSize was = CurrentScreenSize();
  ScreenWindow window;
  if (!OpenField(window, PlaceField(x, y, width))) return HeapOverflow();
  KeyCode previous = kKeyEsc;
  gEnding = false;

  ShowField();
  if (!ReadEditorInput(window, x, y, width, was)) return HeapOverflow();
  // Typing replaces the initial text; a cursor key or a click as the first
  // key edits it.
  if (gKey >= kKeySpace) gText.Count = 0;
  for (;;) {
    if (gKey == kKeyRunEnding) {
      AbandonScreenWindow(window);
      key = kKeyRunEnding;
      return kRunGoesOn;
    }
    RunStatus status = HandleKey(previous);
    if (status != kRunGoesOn) {
      AbandonScreenWindow(window);
      return status;
    }
    if (gKey == kKeyRunEnding) continue;
    // The menu opened from the field may have seen the screen change size.
    if (!SameSize(was, CurrentScreenSize())) {
      CloseResizedWindow(window, Labelled(), was);
      was = CurrentScreenSize();
      if (!OpenField(window, PlaceField(x, y, width))) return HeapOverflow();
    }
    ShowField();
    previous = gKey;
    if (gEnding) break;
    if (!ReadEditorInput(window, x, y, width, was)) return HeapOverflow();
  }

  CloseScreenWindow(window, Labelled());
  key = gKey;
  if (key == kKeyEnter) NameOfText(text);
  return kRunGoesOn;
}
