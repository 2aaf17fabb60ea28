// Text that a program writes to standard output when that is a terminal (or
// the Windows console): names the program did not choose may hold bytes that
// a terminal takes as commands (its title, the clipboard, a typed reply), so
// such bytes are shown as the placeholder the menu shows for what it cannot
// show. The one rule for every host that writes to a terminal.
#ifndef PLATFORM_HOSTED_SHOWN_TEXT_H
#define PLATFORM_HOSTED_SHOWN_TEXT_H

#include <stddef.h>

namespace hosted {

// How the terminal reads the bytes above 0x7F.
enum class TerminalCharset {
  kUtf8,      // UTF-8: C1 controls come as C2 80-9F; bytes of no character
              // are shown as the placeholder, as the menu shows them
  kEightBit,  // one byte a character: 0x80-0x9F are C1 controls
  kCodePage,  // the screen's code page (the Windows console): every byte
              // above 0x7F is a character
};

// Takes each piece of the shown text, in order; false when it could not be
// written, which ends the showing.
typedef bool (*ShownTextSink)(const char* piece, size_t count, void* context);

// Hands data to sink as the terminal is to be sent it, in pieces of a few
// hundred bytes: the Windows host keeps the C++ library's allocating strings
// out of its programs, so the text is never gathered whole here. Printable
// characters, tabs and line ends (LF, and CR right before LF) stay as they
// are; every other C0 control (ESC among them), DEL and the C1 controls
// become the placeholder: ■ in UTF-8, its ASCII stand-in in a one-byte
// character set, the code page's own byte on the console. False when the
// sink failed.
bool ShowText(const char* data, size_t count, TerminalCharset charset, ShownTextSink sink,
              void* context);

}  // namespace hosted

#endif
