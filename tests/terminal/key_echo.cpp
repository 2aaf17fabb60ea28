// A small screen program for the terminal tests: draws a double frame with
// the Czech "no file" message straight into video memory, then echoes every
// key it reads, as a KeyCode (the character, or minus the scan code of an
// extended key), both on a status line and in a console window. 'o' writes
// "OUT" to standard output; 'w' idles until a key comes (or an hour has
// passed), 'd' until the next second but one, each then showing "WOKE" and a
// count; 'q' restores the screen and ends. With the parameter "plain" it
// only writes a line to standard output, as a program's help would.
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "platform/console.h"
#include "platform/machine.h"
#include "platform/process.h"

const bool kParamsHonourQuotes = false;
const bool kStdoutShowsControls = true;
const bool kStdoutInConsoleCodePage = false;

namespace {

const uint8_t kFrameAttribute = 0x1E;
const uint8_t kTextAttribute = 0x1F;
const uint8_t kNoFileMessage[] = {0x20, 0x4E, 0x65, 0x6E, 0xA1, 0x20, 0x91, 0xA0, 0x64, 0x6E,
                                  0x98, 0x20, 0x73, 0x6F, 0x75, 0x62, 0x6F, 0x72, 0x20, 0x20};

uint8_t gSavedScreen[kScreenBytes];

// 1-based screen column and row.
void PutCell(int column, int row, uint8_t character, uint8_t attribute) {
  uint16_t offset = static_cast<uint16_t>(((row - 1) * 80 + (column - 1)) * 2);
  FarWriteByte(kColourVideoSegment, offset, character);
  FarWriteByte(kColourVideoSegment, static_cast<uint16_t>(offset + 1), attribute);
}

void PutBytes(int column, int row, const uint8_t* bytes, size_t count, uint8_t attribute) {
  for (size_t i = 0; i < count; ++i)
    PutCell(column + static_cast<int>(i), row, bytes[i], attribute);
}

void PutText(int column, int row, const char* text, uint8_t attribute) {
  PutBytes(column, row, reinterpret_cast<const uint8_t*>(text), strlen(text), attribute);
}

void DrawDoubleFrame(int left, int top, int right, int bottom) {
  for (int column = left + 1; column < right; ++column) {
    PutCell(column, top, 0xCD, kFrameAttribute);
    PutCell(column, bottom, 0xCD, kFrameAttribute);
  }
  for (int row = top + 1; row < bottom; ++row) {
    PutCell(left, row, 0xBA, kFrameAttribute);
    PutCell(right, row, 0xBA, kFrameAttribute);
    for (int column = left + 1; column < right; ++column) PutCell(column, row, ' ', kTextAttribute);
  }
  PutCell(left, top, 0xC9, kFrameAttribute);
  PutCell(right, top, 0xBB, kFrameAttribute);
  PutCell(left, bottom, 0xC8, kFrameAttribute);
  PutCell(right, bottom, 0xBC, kFrameAttribute);
}

}  // namespace

int ProgramMain() {
  if (strcmp(ParamStr(1), "plain") == 0) {
    WriteStdoutText("PLAIN\n");
    return 0;
  }
  SaveScreen(gSavedScreen);
  DrawDoubleFrame(3, 2, 62, 14);
  PutBytes(5, 3, kNoFileMessage, sizeof kNoFileMessage, kTextAttribute);
  char line[64];
  snprintf(line, sizeof line, "PID=%d READY", static_cast<int>(getpid()));
  PutText(5, 4, line, kTextAttribute);
  SetWindow(5, 7, 60, 13);
  TextAttribute = 0x17;
  ClearWindow();
  int wakes = 0;
  for (int count = 1;; ++count) {
    uint8_t byte = ReadKeyByte();
    if (RunEndCode() != 0) return 0;  // Ctrl-Break: the console wrote "^C"
    int code = byte != 0 ? byte : -ReadKeyByte();
    snprintf(line, sizeof line, "#%d KEY=%d", count, code);
    PutText(5, 5, "                                                        ", kTextAttribute);
    PutText(5, 5, line, kTextAttribute);
    snprintf(line, sizeof line, "%d\r\n", code);
    ConsoleWrite(line, static_cast<uint16_t>(strlen(line)));
    if (code == 'q') break;
    if (code == 'w' || code == 'd') {
      ++wakes;
      IdleUntil(CalendarSeconds() + (code == 'w' ? 3600 : 2));
      snprintf(line, sizeof line, "WOKE-%d", wakes);
      PutText(40, 4, line, kTextAttribute);
    }
    if (code == 'o') {
      WriteStdoutText("OUT");
      FlushStdout();
    }
  }
  RestoreScreen(gSavedScreen);
  return 0;
}
