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

// The program's text as characters. Its bytes are the screen's code page;
// in the long-name form the names in it are UTF-8 beside the command line's
// and the DOS directory's code-page bytes, so a well-formed UTF-8 sequence
// is read as one character and every other byte as the code page's.
std::wstring WideOfProgramText(const char* data, size_t count, bool namesInUtf8);

// text in the output code page; false when a character of it has no place
// there (nothing then is written: a stand-in would name another file).
bool InOutputCodePage(const std::wstring& text, std::string& out);

// Whether a name can be written in the output code page as it stands.
bool FitsOutputCodePage(const wchar_t* name);

}  // namespace winhost

#endif
