// An insert of a command line written so that the line's interpreter reads
// it back as exactly the bytes of the insert, whatever a file name holds.
#ifndef PICKER_OUTPUT_SHELL_QUOTING_H
#define PICKER_OUTPUT_SHELL_QUOTING_H

#include <stdint.h>

#include "core/line_text.h"

const uint16_t kCommandLineBytes = 20000;
typedef LineText<kCommandLineBytes> CommandLine;

// For a POSIX shell: as it stands when every byte is one of A-Z a-z 0-9
// _ @ % + = : , . / - (or it is empty), else in single quotes with each "'"
// written as '\'' , so that no name can add a word or a command.
void AppendShellWord(const char* chars, uint16_t count, CommandLine& line);

// For a DOS batch line: as it stands unless it holds a blank, a tab or one of
// & | < > ^ ( ) " % ; then in double quotes, each "%" written as "%%" (a
// batch file reads "%%" as one "%", also between quotes) and each '"' as
// "^"" (the quotes closed, an escaped quote, the quotes opened again), so
// that every special character stands between quotes.
void AppendBatchWord(const char* chars, uint16_t count, CommandLine& line);

#endif
