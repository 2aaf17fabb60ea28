/*
 * Rebuilds picker windows after the host screen changes its size. Window corners are packed with
 * the row in the high byte and the 0-based column in the low byte, the form WindowTopLeft and
 * WindowBottomRight hold, and Corner, Low and High pack and unpack them. CloseResizedWindow puts
 * back the saved cells, clipped to the new screen, frees the block and restores the saved window
 * state with its corners pulled inside the new screen. RelayMenu and ShowFittedNoFileBox then work
 * out their places again and reopen through OpenScreenWindow. The caller's ScreenSize must be
 * updated after each close, because the next resize is compared against it.
 */
#include "screens/screen_resize.h"

#include <platform/console.h>
#include <platform/process.h>
#include <platform/screen_size.h>

#include "screens/glyph_cells.h"
#include "screens/menu_layout.h"
#include "screens/screen_input.h"
#include "screens/selection_menu.h"
#include "screens/video_cells.h"
#include "screens/window_layer.h"
#include "settings/picker_options.h"
#include "table/name_glyphs.h"
#include "table/name_table.h"

namespace {

// Row 5, column 10 packs as 0x050A.
uint16_t Corner(uint8_t column, uint8_t row) {
  return static_cast<uint16_t>(row << 8 | column);
}

uint8_t Low(uint16_t corner) {
  return static_cast<uint8_t>(corner & 0xFF);
}
uint8_t High(uint16_t corner) {
  return static_cast<uint8_t>(corner >> 8);
}

uint8_t AtMost(uint8_t value, uint8_t limit) {
  return value < limit ? value : limit;
}

// The cells of the window's rectangle, row by row as SaveWindowRect took
// them, put back where they still lie on the screen.
void RestoreOnScreen(const uint8_t* buffer) {
  // The rectangle is the window now in force, so a framed window must already be expanded to the
  // rectangle SaveWindowRect took.
  const uint8_t columns = ScreenColumnCount();
  const uint8_t rows = ScreenRowCount();
  uint8_t left = Low(WindowTopLeft);
  uint8_t top = High(WindowTopLeft);
  uint8_t width = static_cast<uint8_t>(Low(WindowBottomRight) - left + 1);
  for (uint16_t row = top; row <= High(WindowBottomRight); ++row) {
    // Rows and columns past the new screen are skipped. The row counter is 16-bit, so a bottom row
    // of 255 still ends the loop.
    if (row < rows && left < columns) {
      // An 80-wide save at left 0 on a screen now 60 columns wide puts back 60 cells of each row.
      uint8_t count = AtMost(width, static_cast<uint8_t>(columns - left));
      CopyCellsIn(left, static_cast<uint8_t>(row), buffer, count);
    }
    // The buffer steps a whole saved row even when the row was cut or skipped, so later rows stay
    // aligned with what SaveWindowRect stored.
    buffer += 2 * width;
  }
}

}  // namespace

ScreenSize CurrentScreenSize() {
  return ScreenSize{ScreenColumnCount(), ScreenRowCount()};
}

bool SameSize(ScreenSize a, ScreenSize b) {
  return a.Columns == b.Columns && a.Rows == b.Rows;
}

void FitOnScreen(int16_t& x, int16_t& y, int16_t extent, int16_t height) {
  const int16_t columns = ScreenColumnCount();
  const int16_t rows = ScreenRowCount();
  // The far side is checked first, so the floor of 1 wins for a window wider than the screen. For
  // example, on 80 columns with extent 30 and x 60, 60 + 29 = 89 > 80, so x becomes 51.
  if (x + extent - 1 > columns) x = static_cast<int16_t>(columns - extent + 1);
  if (y + height - 1 > rows) y = static_cast<int16_t>(rows - height + 1);
  if (x < 1) x = 1;
  if (y < 1) y = 1;
}

void CloseResizedWindow(ScreenWindow& window, bool framed, ScreenSize was) {
  // ExpandWindow restores the rectangle the open saved, border included, before the cells go back.
  if (framed) ExpandWindow();
  RestoreOnScreen(window.Cells);
  // The block is freed with the size recorded when it was taken.
  FreeBlock(window.Cells, window.CellBytes);
  window.Cells = nullptr;
  WindowState state = window.Saved;
  const ScreenSize now = CurrentScreenSize();
  const uint8_t lastColumn = static_cast<uint8_t>(now.Columns - 1);
  const uint8_t lastRow = static_cast<uint8_t>(now.Rows - 1);
  // A saved corner on the old screen's last cell means a whole-screen window, so it follows the
  // new size: was 80x25, corner (79,24), now 100x40 gives (99,39). Any other corner is only pulled
  // in.
  if (state.BottomRight ==
      Corner(static_cast<uint8_t>(was.Columns - 1), static_cast<uint8_t>(was.Rows - 1))) {
    state.BottomRight = Corner(lastColumn, lastRow);
  } else {
    state.BottomRight = Corner(AtMost(Low(state.BottomRight), lastColumn),
                               AtMost(High(state.BottomRight), lastRow));
  }
  // The top-left is capped by the new bottom-right, so the corners never cross.
  state.TopLeft = Corner(AtMost(Low(state.TopLeft), Low(state.BottomRight)),
                         AtMost(High(state.TopLeft), High(state.BottomRight)));
  RestoreWindowState(state);
}

bool RelayMenu(ScreenWindow& window, ScreenSize& was) {
  const PickerOptionsRecord& s = PickerOptions;
  // The size passed here is the old one, taken before was is updated, so the whole-screen test
  // compares against the screen as it was.
  CloseResizedWindow(window, true, was);
  was = CurrentScreenSize();
  DeriveMenuLayout();
  int16_t left = MenuFrameLeft(s.MenuLeft);
  int16_t top = MenuFrameTop(s.MenuTop);
  // This is the same rectangle RunMenu opens: NameWidth plus two blanks and two frame columns
  // across, and the layout rows plus two frame rows down.
  if (!OpenScreenWindow(window, left, top, static_cast<int16_t>(left + MenuLayout.NameWidth + 3),
                        static_cast<int16_t>(top + MenuLayout.Rows + 1))) {
    return false;
  }
  DrawFrame("", 0, s.FrameChars, s.TitleAttr, s.FrameAttr);
  // RedrawMenu chooses CurrentRow afresh for the new row count and puts the cursor back under the
  // kept SearchPrefix.
  RedrawMenu(CurrentIndex);
  return true;
}

namespace {

const int16_t kDoubleLineStyle = 2;

// The mask in glyphs, as many cells as it takes (at most 255).
uint8_t MaskGlyphs(const ShortText<255>& message, uint8_t maskStart, CellGlyph* cells) {
  const char* mask = message.Chars + maskStart;
  // The length stops before the two blanks that end the message.
  uint16_t length = static_cast<uint16_t>(message.Length - 2 - maskStart);
  uint16_t count = 0;
  for (uint16_t i = 0; i < length;) {
    ShownCharacter shown = NextShownCharacter(mask, length, i);
    // A glyph that would pass 255 cells ends the mask there, so the count fits both the uint8_t
    // returned and the 255-entry array.
    if (count + shown.Cells > 255) break;
    cells[count++] = shown.Glyph;
    // A two-cell glyph is followed by an empty CellGlyph for its second cell, so entries match
    // screen columns.
    if (shown.Cells == 2) cells[count++] = CellGlyph{};
  }
  return static_cast<uint8_t>(count);
}

bool OpenBox(ScreenWindow& box, const ShortText<255>& message, uint8_t maskStart) {
  const PickerOptionsRecord& s = PickerOptions;
  CellGlyph mask[255];
  uint8_t maskCells = MaskGlyphs(message, maskStart, mask);
  // The message's cells: the text before the mask, the mask, two blanks.
  int16_t cells = static_cast<int16_t>(maskStart + maskCells + 2);
  int16_t left = s.MenuLeft;
  int16_t top = s.MenuTop;
  // The full width, frame included, is fitted: 40 cells at MenuLeft 70 on 80 columns moves left to
  // 39, and right comes to 80.
  FitOnScreen(left, top, static_cast<int16_t>(cells + 2), 3);
  int16_t right = static_cast<int16_t>(left + cells + 1);
  // A box wider than the screen stays at column 1 and is cut at the last column.
  if (right > ScreenColumnCount()) right = ScreenColumnCount();
  if (!OpenScreenWindow(box, left, top, right, static_cast<int16_t>(top + 2))) return false;
  char frame[kFrameCharCount];
  FrameCharsOfStyle(kDoubleLineStyle, frame);
  DrawFrame("", 0, frame, s.MessageAttr, s.MessageAttr);
  // The text before the mask goes as code-page bytes and the mask as glyphs. Each run is clipped
  // to the window, so a cut box loses its right end.
  WriteTextAt(1, 1, message.Chars, maskStart, s.MessageAttr);
  WriteGlyphsAt(static_cast<uint8_t>(maskStart + 1), 1, mask, maskCells, s.MessageAttr);
  WriteTextAt(static_cast<uint8_t>(maskStart + maskCells + 1), 1, "  ", 2, s.MessageAttr);
  return true;
}

}  // namespace

RunStatus ShowFittedNoFileBox(const ShortText<255>& message, uint8_t maskStart, KeyCode& key) {
  ScreenWindow box;
  // This is the size the box was fitted for, which CloseResizedWindow compares against on each
  // resize.
  ScreenSize was = CurrentScreenSize();
  if (!OpenBox(box, message, maskStart)) return HeapOverflow();
  for (;;) {
    // A key or a click ends it; the wheel does not, a new size redraws it.
    ScreenInput input;
    do {
      input = ReadScreenInput();
    } while (input.Kind == kInputWheel);
    key = input.Kind == kInputKey ? input.Key : kKeyMouseClick;
    if (key == kKeyRunEnding) {
      AbandonScreenWindow(box);
      return kRunGoesOn;
    }
    // A resize closes the box and reopens it at its newly fitted place. Any other key, or a click,
    // leaves the loop.
    if (key != kKeyScreenResized) break;
    CloseResizedWindow(box, true, was);
    was = CurrentScreenSize();
    // A failed reopen returns with no box open, since the old one is already closed.
    if (!OpenBox(box, message, maskStart)) return HeapOverflow();
  }
  CloseScreenWindow(box, true);
  return kRunGoesOn;
}
