#include "screen_blanker.h"

#include "platform/console.h"
#include "platform/process.h"
#include "random_places.h"

namespace {

const char kText[] = "ZOV";
const int16_t kTextLength = 3;

uint8_t ScreenCopy[kScreenBytes];
uint16_t SavedColumn = 0;
uint16_t SavedRow = 0;
int16_t ColumnRange = 0;
int16_t RowRange = 0;

// The change times grow by whole seconds from their own previous value, with
// 32-bit wrap-around as on the machine the blanker was made for.
int32_t AddSeconds(int32_t time, uint32_t seconds) {
  return static_cast<int32_t>(static_cast<uint32_t>(time) + seconds);
}

}  // namespace

int16_t TextColumn = 0;
int16_t TextRow = 0;
uint16_t TextShown = 0;
int32_t NextChange = 0;

void ToggleDisplay() {
  TextShown = static_cast<uint16_t>(1 - TextShown);
  if (TextShown == 1) {
    int16_t r1 = NextRandom();
    TextColumn = static_cast<int16_t>(r1 / (32767 / ColumnRange) + 1);
    int16_t r2 = NextRandom();
    TextRow = static_cast<int16_t>(r2 / (32767 / RowRange) + 1);
    MoveCursor(static_cast<uint8_t>(TextColumn), static_cast<uint8_t>(TextRow));
    // Standard output, not the screen: when it is redirected the text goes
    // into the file and the screen stays dark. Output errors are not the
    // blanker's concern.
    WriteStdout(kText, kTextLength);
    FlushStdout();
    NextChange = AddSeconds(NextChange, 2);
  } else {
    ClearWindow();
    MoveCursor(static_cast<uint8_t>(TextColumn), static_cast<uint8_t>(TextRow));
    NextChange = AddSeconds(NextChange, 1);
  }
}

int RunBlanker() {
  SavedColumn = CursorColumn();
  SavedRow = CursorRow();
  SaveScreen(ScreenCopy);
  ClearWindow();
  TextShown = 0;
  TextColumn = 0;
  TextRow = 0;
  SeedRandom(static_cast<uint16_t>(CalendarSeconds()));
  ColumnRange = static_cast<int16_t>(78 - kTextLength);
  RowRange = 24;
  NextChange = CalendarSeconds();

  while (!KeyWaiting()) {
    int32_t now = CalendarSeconds();
    if (now >= NextChange) {
      ToggleDisplay();
    } else {
      // On a multitasking host the wait sleeps until a key or the next
      // change; the display still changes on whole-second boundaries.
      IdleUntil(NextChange);
    }
  }

  // Ctrl-Break or Ctrl-C ends the blanker as the platform's break handling
  // ends any program: at once, with the screen left as it is.
  if (RunEndCode() != 0) return 0;

  ReadKeyByte();
  if (KeyWaiting()) ReadKeyByte();  // the scan code of an extended key
  RestoreScreen(ScreenCopy);
  MoveCursor(static_cast<uint8_t>(SavedColumn), static_cast<uint8_t>(SavedRow));
  return 0;
}
