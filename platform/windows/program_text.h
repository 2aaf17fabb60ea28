// The picker's output as characters, for writing it in the console's code
// page. Needs no Windows headers, so the Unix build tests it too.
#ifndef PLATFORM_WINDOWS_PROGRAM_TEXT_H
#define PLATFORM_WINDOWS_PROGRAM_TEXT_H

#include <stddef.h>

namespace winhost {

// The program's text as UTF-16 characters, written to wide; returns how many.
// Its bytes are the screen's code page; in the long-name form the names in it
// are UTF-8 beside the command line's and the DOS directory's code-page
// bytes, so a well-formed UTF-8 sequence is read as one character and every
// other byte as the code page's. No byte gives more than one character (a
// UTF-16 pair takes four bytes), so wide holds count characters at most.
size_t WideOfProgramText(const char* data, size_t count, bool namesInUtf8, wchar_t* wide);

}  // namespace winhost

#endif
