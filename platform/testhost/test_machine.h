// The test machine: the software PC with a scripted keyboard, a calendar
// clock that only the test moves, captured standard output and error, set
// parameters and an accounted heap. It implements every platform interface
// (machine.h through the software PC, process.h here, files.h through the
// POSIX file services), so program logic runs on it unchanged and a test
// reads the screen cell by cell.
//
// Usage, in a GoogleTest fixture:
//
//   void SetUp() override { testmachine::Reset(); }
//
//   testmachine::SetCell(10, 5, 'A', 0x1E);  // screen column 10, row 5, 0-based
//   testmachine::SetCursor(10, 5);
//   testmachine::TypeKey(-72);               // Up
//   testmachine::TypeText("ab\r");
//   ... run the code under test ...
//   EXPECT_EQ(testmachine::ScreenRowText(5).substr(10, 3), "A  ");
//   EXPECT_FALSE(testmachine::ScriptRanDry());
//
// Screen positions here are 0-based screen columns and rows, as in video
// memory (cell offset = (row * columns + column) * 2, 80 columns but on a
// host screen), NOT the 1-based window-relative positions of the console
// operations.
#ifndef PLATFORM_TESTHOST_TEST_MACHINE_H
#define PLATFORM_TESTHOST_TEST_MACHINE_H

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host_screen.h"

namespace testmachine {

// ---- The whole machine -------------------------------------------------------
// A fresh machine for the next test: the software PC at power-on (mode 3,
// 80x25 blanks in attribute 0x07, cursor at 0,0, VGA present), the console's
// start-up state forgotten (it runs its start-up rules again at its next use),
// no keys scripted, no mouse, empty event log, empty standard output and
// error, standard output not the screen, no parameters, RunEndCode() back to
// 0, clock at kStartClock, no hooks, every heap block still taken freed and
// the heap limit lifted.
void Reset();

// Runs ProgramMain as the host's entry point does: standard output flushed
// afterwards, and RunEndCode() returned instead when it is nonzero. (Defined
// in its own object file: only tests that call it need a ProgramMain.)
int RunProgram();

// ---- BIOS data and the adapter ---------------------------------------------------
// Bytes of the BIOS data area at segment 0x40: 0x49 video mode, 0x4A columns,
// 0x50/0x51 page 0 cursor column/row, 0x84 rows less one. Set them before the
// console's first use to try its start-up rules (SetBiosByte(0x49, 7) for a
// monochrome screen at segment 0xB000).
void SetBiosByte(uint16_t offset, uint8_t value);
uint8_t BiosByte(uint16_t offset);
// No EGA or VGA: int 10h 12h and 1Ah answer as a plain CGA does.
void UseCga(bool cga);

// ---- The host screen (long-name forms) -------------------------------------------
// The size UseHostScreen takes on this machine, as a terminal of that size
// would give it (clamped to the limits of host_screen.h); 80x25 after Reset.
void SetHostScreenSize(uint8_t columns, uint8_t rows);
// The terminal resized while the program runs (may be called from the poll
// hook): once the host screen is in use the screen takes the new size
// (clamped) and int 16h hands out kScreenResizedKey before any other key;
// before that only the size UseHostScreen will take changes.
void ResizeHostScreen(uint8_t columns, uint8_t rows);
// The screen's size now (the BIOS data area's).
uint8_t ScreenColumns();
uint8_t ScreenRows();

// ---- The screen ------------------------------------------------------------------
// Cells of the segment the current mode byte names (0xB000 for mode 7, else
// 0xB800). Reading and setting them here is not logged as events.
uint16_t Cell(uint8_t column, uint8_t row);  // attribute << 8 | character
uint8_t Char(uint8_t column, uint8_t row);
uint8_t Attr(uint8_t column, uint8_t row);
// Sets a cell's bytes; a glyph there goes, as with any store.
void SetCell(uint8_t column, uint8_t row, uint8_t character, uint8_t attribute);
void FillScreen(uint8_t character, uint8_t attribute);
// Writes text from (column, row) rightwards in one attribute (no wrapping).
void PutText(uint8_t column, uint8_t row, const std::string& text, uint8_t attribute);
// The characters (code-page bytes) of a row, trailing blanks kept.
std::string ScreenRowText(uint8_t row);
// All rows, trailing blanks dropped, each followed by '\n': for messages.
std::string ScreenText();
// The bytes of the whole screen (4000 at 80x25, as SaveScreen gives them).
std::vector<uint8_t> ScreenBytes();
// A row as the person sees it, in UTF-8: a glyph cell its code points, the
// right half of a double-width character nothing, any other cell the
// character its code-page byte shows. Trailing blanks kept.
std::string ShownRowText(uint8_t row);
// The glyph a cell shows in place of its byte, or nullptr.
const CellGlyph* GlyphAt(uint8_t column, uint8_t row);

// Page 0's cursor, 0-based screen column and row. Hidden when the row is
// past the screen's last (HideCursor puts it on row 128).
uint8_t CursorCol();
uint8_t CursorRow();
bool CursorHidden();
void SetCursor(uint8_t column, uint8_t row);

// ---- The keyboard ------------------------------------------------------------------
// Keys go into a script that int 16h hands out in order.
void TypeText(const std::string& text);  // each character as a key
void TypeKey(int key);             // as KeyCode: 1..255 a character, -scan an extended key (-72 Up)
void TypeBiosWord(uint16_t word);  // scan << 8 | character, exactly as int 16h gives it
void TypeBreak();                  // Ctrl-Break (the BIOS word 0x0000)
// Each character of UTF-8 text as a key of any script: the code page's byte
// when it has one (control characters as themselves), else the word of
// kPlaceholderByte with LastKeyCharacter() giving the character. Keys
// outside the code page are dropped as a DOS-form terminal drops them while
// the host screen is not in use when they come to be read.
void TypeUtf8(const std::string& text);
size_t KeysLeft();  // scripted keys not yet read

// When the script is empty a read cannot be answered and a poll will never
// see a key: after DryPollLimit() polls or reads with no key (the poll hook
// runs at each, and may type more), the run ends with kScriptRanDryCode, so
// every key loop unwinds (ReadKeyByte returns 0, KeyWaiting true) and no test
// hangs. A read with no poll hook gives up at once.
const uint8_t kScriptRanDryCode = 250;
bool ScriptRanDry();
void SetDryPollLimit(uint32_t polls);  // default kDefaultDryPollLimit
const uint32_t kDefaultDryPollLimit = 100000;
uint32_t KeyPolls();  // int 16h polls and reads so far

// ---- The mouse --------------------------------------------------------------------
// No mouse after Reset: the driver (int 33h) reports none. ConnectMouse plugs
// one in, with the pointer in the middle of the screen once the program has
// reset the driver. Positions are 0-based screen cells; the events go to the
// driver at once, as a real mouse's interrupt would bring them.
void ConnectMouse();
void MouseMove(uint8_t column, uint8_t row);
void MousePress(uint8_t button);  // 0 left, 1 right, at the pointer's cell
void MouseRelease(uint8_t button);
void MouseClick(uint8_t column, uint8_t row);  // move, left press, left release
void MouseWheel(int notches);                  // > 0 towards the person
// Reported to the driver and not yet asked for by the program.
bool MouseHasNews();
bool MousePointerShown();
// Video stores and scrolls made while the pointer was shown (a real
// driver's text pointer would be written over).
size_t ScreenWritesUnderPointer();

// ---- Time and hooks ----------------------------------------------------------------
const int32_t kStartClock = 1000000;
void SetClock(int32_t seconds);  // what CalendarSeconds() returns
void AdvanceClock(int32_t seconds);
int32_t Clock();
// Runs on every keyboard poll (int 16h 01h, as KeyWaiting asks), on every
// read that finds the script empty, and on every IdleUntil; a blanker test
// moves the clock here, or types a key after some passes.
void SetPollHook(std::function<void()> hook);
// Deadlines passed to IdleUntil, in order.
const std::vector<int32_t>& IdleDeadlines();

// ---- Event log ------------------------------------------------------------------
// What the machine did, in order, from Reset or ClearEvents on.
enum class EventKind {
  kPortRead,       // port, value read
  kInterruptsOff,  // cli
  kInterruptsOn,   // sti
  kVideoStore,     // segment:offset, value stored (not BIOS scrolls or clears)
  kScroll,         // int 10h 06h/07h moved or cleared cells
  kModeSet,        // int 10h 00h
};
struct Event {
  EventKind kind;
  uint16_t segment;  // kVideoStore: 0xB000 or 0xB800
  uint16_t offset;   // kVideoStore: offset in the segment; kPortRead: port
  uint8_t value;     // the byte stored or read
};
const std::vector<Event>& Events();
void ClearEvents();
// The log as text, one event per word, for messages and sequence checks:
// "in3DA=09", "cli", "sti", "B800:00A0=41", "scroll", "mode".
std::string EventText();
// Only the video stores, as (offset, value) pairs.
std::vector<std::pair<uint16_t, uint8_t>> VideoStores();

// ---- The process ------------------------------------------------------------------
void SetParams(const std::vector<std::string>& params);  // ParamStr(1), ...
// Everything written to standard output since Reset or ClearStdout (also when
// it went to the screen).
const std::string& Stdout();
void ClearStdout();
const std::string& Stderr();  // lines written with WriteStderrLine, '\n' after each
// When true, standard output appears on the screen at the cursor at once
// (ConsoleWrite), as when DOS's standard output is the console.
void StdoutIsScreen(bool screen);
// Writes fail (WriteStdout returns false) once this many bytes have been
// written; SIZE_MAX (the default) for never.
void FailStdoutAfter(size_t bytes);

// Heap accounting of GetBlock and FreeBlock.
size_t HeapBytesOutstanding();
size_t HeapBlocksOutstanding();
// GetBlock gives nullptr when the outstanding bytes would pass the limit.
void SetHeapLimit(size_t bytes);  // SIZE_MAX (the default) for none
// FreeBlock calls with a size other than the block's, or of a block never
// given out.
size_t HeapFreeMismatches();

}  // namespace testmachine

#endif
