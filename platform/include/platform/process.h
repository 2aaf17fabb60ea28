// The DOS process: parameters, standard output and error, a text file to
// read, the heap, the calendar clock and the exit code.
#ifndef PLATFORM_PROCESS_H
#define PLATFORM_PROCESS_H

#include <stddef.h>
#include <stdint.h>

// ---- The program -------------------------------------------------------
// Each program defines these two. The host's own entry point gathers the
// parameters, calls ProgramMain, flushes standard output and ends the process
// with the code it returns (or RunEndCode() when that is nonzero).
int ProgramMain();
// Whether a double-quoted stretch of the DOS command tail may hold blanks
// (the quotes are removed). The picker splits without any quoting.
extern const bool kParamsHonourQuotes;
// Whether standard output, when it is a terminal (on Windows the console),
// shows control characters as the screen's placeholder, so that a name the
// program writes cannot command the terminal. A filter (prefixer) passes
// its bytes on as they are, as cat does. Files and pipes always get the
// bytes as they are; the DOS host never changes them.
extern const bool kStdoutShowsControls;
// Whether the program's standard output is lines for the command
// interpreter (the picker's command lines), which a host whose console has
// a code page of its own (Windows) writes in that code page, as the
// interpreter reads them back. Other programs' bytes pass as they are.
extern const bool kStdoutInConsoleCodePage;

// 1-based, as the command line gave them; ParamStr of a missing index is "".
uint8_t ParamCount();
const char* ParamStr(uint8_t index);

// Splits a DOS command tail (at most 127 characters) into words at blanks,
// tabs and other characters up to 0x20. Shared by every host that gets a raw
// tail. Returns the number of words; the words are stored NUL-terminated in
// storage, pointed to by words[0..n-1].
const uint8_t kMaxParams = 64;
uint8_t SplitCommandTail(const char* tail, bool honourQuotes, char* storage /* 256 */,
                         const char* words[kMaxParams]);

// ---- Ending the run ------------------------------------------------------
// Nonzero once the host has decided the run must end (Ctrl-Break: 255; no
// terminal to be had: 2). Key reads then return at once, so every key loop
// unwinds to ProgramMain, which returns; the host ends with this code.
uint8_t RunEndCode();
void EndRun(uint8_t code);  // sets RunEndCode (the first code wins)

// ---- Standard output and error -------------------------------------------
// Buffered. Returns false once a write has failed (full disk, closed pipe);
// everything after a failure is dropped. When standard output is the screen,
// the text appears at the cursor (ConsoleWrite).
bool WriteStdout(const char* data, uint16_t count);
bool WriteStdoutText(const char* text);  // NUL-terminated
bool FlushStdout();
// Called by a filter before it writes: where the host has such an ending
// (Unix), standard output into a pipe whose reader has gone (`prefixer
// big.txt | head -2`) then ends the process at once and quietly, by the
// signal that ends cat there, instead of being a failed write. Elsewhere a
// closed pipe stays a failed write.
void EndQuietlyOnClosedPipe();
// One line on standard error (a line end is added). Used for host failures
// that the DOS programs never reported, so that batch files are unaffected.
void WriteStderrLine(const char* text);

// ---- A file to read ------------------------------------------------------
// Raw bytes in chunks; the program applies its own text-mode rules.
struct InputFile {
  int32_t handle;
  int16_t error;  // host error number of a failed read, 0 if none
};
bool OpenInputFile(InputFile& file, const char* path);
// Next chunk: returns its length (> 0), 0 at the end of the data, or -1 when
// the read failed (InputErrorText tells why). *data points into a host buffer
// valid until the next call.
int32_t ReadInputChunk(InputFile& file, const uint8_t** data);
const char* InputErrorText(const InputFile& file);
void CloseInputFile(InputFile& file);

// ---- The heap --------------------------------------------------------------
// nullptr when the request cannot be met; the program then ends with run-time
// error 203.
const int kHeapOverflowExitCode = 203;
void* GetBlock(uint16_t bytes);
void FreeBlock(void* block, uint16_t bytes);

// ---- The calendar clock ------------------------------------------------------
int32_t CalendarSeconds();
// Gives the processor away until a key may be waiting or the clock may have
// reached deadline (whichever comes first); may return early. Plain DOS
// returns at once after offering the time slice to a multitasker.
void IdleUntil(int32_t deadline);

#endif
