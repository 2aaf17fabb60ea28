// The picker's command lines in the code page cmd.exe reads a batch file in:
// the console's output code page, or the OEM code page when the process has
// no console.
#ifndef PLATFORM_WINDOWS_OUTPUT_CODE_PAGE_H
#define PLATFORM_WINDOWS_OUTPUT_CODE_PAGE_H

#include <stddef.h>

namespace winhost {

// GetConsoleOutputCP, or GetOEMCP without a console.
unsigned OutputCodePage();

// How many bytes text (count UTF-16 characters) takes in the output code
// page, or -1 when a character of it has no place there (nothing then is to
// be written: a stand-in would name another file).
int OutputCodePageLength(const wchar_t* text, size_t count);

// Writes text in the output code page to out, which holds the
// OutputCodePageLength bytes it takes.
void ToOutputCodePage(const wchar_t* text, size_t count, char* out, int bytes);

// Whether a name can be written in the output code page as it stands.
bool FitsOutputCodePage(const wchar_t* name);

}  // namespace winhost

#endif
