// The picker's command lines in the code page cmd.exe reads a batch file in:
// the console's output code page, or the OEM code page when the process has
// no console.
#ifndef PLATFORM_WINDOWS_OUTPUT_CODE_PAGE_H
#define PLATFORM_WINDOWS_OUTPUT_CODE_PAGE_H

#include <stddef.h>

#include <string>

namespace winhost {

// GetConsoleOutputCP, or GetOEMCP without a console.
unsigned OutputCodePage();

// text in the output code page; false when a character of it has no place
// there (nothing then is written: a stand-in would name another file).
bool InOutputCodePage(const std::wstring& text, std::string& out);

// Whether a name can be written in the output code page as it stands.
bool FitsOutputCodePage(const wchar_t* name);

}  // namespace winhost

#endif
