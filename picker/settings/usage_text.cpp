/*
 * Answers the hosted builds' "--help" and "--version" (and "/?" where cmd.exe batch files are the
 * host) by writing the English usage or the version line to standard output. UsageAsked decides
 * from parameter 1 alone, and WriteUsage then writes either the single version line or the usage
 * lines one by one. Each line ends as the host's text files do.
 */
#include "settings/usage_text.h"

#include <platform/process.h>

#include "core/text_output.h"
#include "core/text_routines.h"

namespace {

// "/?" is how cmd.exe's own commands are asked for help.
const bool kSlashQuestion = PLATFORM_CMD_BATCH != 0;

// The last line is chosen at compile time: on cmd.exe hosts the manual is a file beside the
// programs, elsewhere it is the man page.
const char* const kUsage[] = {
    "Usage: tamarlin mask [/i=name] [/m=letters] [/c=commands]",
    "                [/p=x;y;rows;frame;attrs] [/e=x;y;width;attr;title]",
    "",
    "Lists the files matching mask in a menu and writes the command lines of /c",
    "for the chosen file to standard output. Options may start with /, - or",
    "nothing. Without parameters the program writes its Czech help.",
    "",
    "  /i=name      the entry current at the start (the edit field's text)",
    "  /m=letters   s  keep the directory's order    e  names without extension",
    "               l  long names                    u  Unix form (shell-quoted, LF)",
    "               r  Unix form unquoted, for $(...)",
    "  /c=commands  ;-separated lines, + a blank, the first [dpne] the chosen",
    "               file's drive, path, name and extension ([] is [ne])",
    "  /p=...       menu column, row, rows, frame style, colours",
    "  /e=...       edit field column, row, width, colour, label",
    "",
    "Exit codes: 0 chosen, 1 nothing chosen, 2 no terminal, 3 help or an error",
    "line, 4 output failed, 5 folder too deep for a DOS path, 203 out of memory,",
    "255 Ctrl-C.",
    "",
    kSlashQuestion ? "The manual: tamarlin.doc, beside the programs."
                   : "The manual: man tamarlin (also tamarlin.doc).",
};

// String literals joined at compile time, giving "tamarlin " followed by SUITE_VERSION.
const char kVersion[] = "tamarlin " SUITE_VERSION;

bool SameText(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  // Equal only when both stop at the same terminator. For "--helpx" against "--help" the loop
  // stops at 'x' against '\0', so the result is false.
  return *a == *b;
}

bool VersionAsked() {
  return SameText(ParamStr(1), "--version");
}

// A line as the host's text files end theirs: CR LF on Windows, LF on Unix.
RunStatus WriteHostLine(const char* text) {
  uint16_t length = 0;
  while (text[length] != '\0') ++length;
  // On cmd.exe hosts the line goes through WriteLine, which ends it with CR LF. Otherwise it ends
  // with a lone LF.
  if (kSlashQuestion) return WriteLine("", text, length);
  return WriteUnixLine(text, length);
}

}  // namespace

bool UsageAsked() {
  // Without parameters nothing is asked here, so the empty command line still reaches the Czech
  // help.
  if (ParamCount() == 0) return false;
  const char* first = ParamStr(1);
  return SameText(first, "--help") || SameText(first, "--version") ||
         (kSlashQuestion && SameText(first, "/?"));
}

int WriteUsage() {
  // Only the version line is written when it was asked for. Otherwise the usage lines are written
  // in order, and the first failed write ends it with that write's status.
  if (VersionAsked()) return WriteHostLine(kVersion);
  for (const char* line : kUsage) {
    RunStatus status = WriteHostLine(line);
    if (status != kRunGoesOn) return status;
  }
  return 0;
}
