#include "output/shell_quoting.h"

namespace {

bool IsShellPlain(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '_':
    case '@':
    case '%':
    case '+':
    case '=':
    case ':':
    case ',':
    case '.':
    case '/':
    case '-':
      return true;
    default:
      return false;
  }
}

// Besides the characters that redirect, pipe, escape or expand, a batch
// line parts a command's arguments at ';', ',' and '=' as at a blank:
// "del a;b.tex" would delete "a" and "b.tex", never the file "a;b.tex".
bool IsBatchSpecial(char c) {
  switch (c) {
    case ' ':
    case '\t':
    case ';':
    case ',':
    case '=':
    case '&':
    case '|':
    case '<':
    case '>':
    case '^':
    case '(':
    case ')':
    case '"':
    case '%':
      return true;
    default:
      return false;
  }
}

}  // namespace

void AppendShellWord(const char* chars, uint16_t count, CommandLine& line) {
  bool plain = true;
  for (uint16_t i = 0; i < count && plain; ++i) plain = IsShellPlain(chars[i]);
  if (plain) {
    line.Append(chars, count);
    return;
  }
  line.Append('\'');
  for (uint16_t i = 0; i < count; ++i) {
    if (chars[i] == '\'') {
      line.Append("'\\''", 4);
    } else {
      line.Append(chars[i]);
    }
  }
  line.Append('\'');
}

void AppendBatchWord(const char* chars, uint16_t count, CommandLine& line) {
  bool plain = true;
  for (uint16_t i = 0; i < count && plain; ++i) plain = !IsBatchSpecial(chars[i]);
  if (plain) {
    line.Append(chars, count);
    return;
  }
  line.Append('"');
  for (uint16_t i = 0; i < count; ++i) {
    if (chars[i] == '%') {
      line.Append("%%", 2);
    } else if (chars[i] == '"') {
      line.Append("\"^\"\"", 4);
    } else {
      line.Append(chars[i]);
    }
  }
  line.Append('"');
}
