/*
 * Turns a UTF-16 Windows command line into a DOS command tail of code-page bytes, then splits such
 * a tail into words by Windows' quoting rules. TailAsksForLongNames uses that split to find the
 * last "m=" option after the first word. All words share one 256-byte storage, each ending in a
 * NUL.
 */
#include "command_tail_windows.h"

#include "code_page.h"

namespace winhost {

void TailOfCommandLine(const uint16_t* commandLine, char* tail) {
  const uint16_t* p = commandLine;
  if (*p == '"') {
    ++p;
    while (*p != 0 && *p != '"') ++p;
    if (*p == '"') ++p;
  } else {
    while (*p != 0 && *p != ' ' && *p != '\t') ++p;
  }
  uint16_t used = 0;
  for (; *p != 0 && used < kMaxTail; ++p) {
    uint16_t c = *p;
    // Units below 0x80 stay as they are; any other unit the code page lacks gives a negative byte
    // and becomes '?'.
    int byte = c < 0x80 ? c : hosted::ByteForUnicode(c);
    // Half of a surrogate pair names nothing the code page has.
    tail[used++] = static_cast<char>(byte < 0 ? '?' : byte);
  }
  tail[used] = '\0';
}

uint8_t SplitAsWindowsArguments(const char* tail, char* storage, const char* words[kMaxParams]) {
  uint8_t count = 0;
  uint16_t out = 0;
  const char* p = tail;
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    // Words beyond kMaxParams are dropped, not joined to the last one.
    if (*p == '\0' || count == kMaxParams) break;
    words[count++] = storage + out;
    // quotes counts the quotes of the stretch now open: odd inside quotes.
    uint16_t quotes = 0;
    uint16_t backslashes = 0;
    while (*p != '\0' && (quotes != 0 || (*p != ' ' && *p != '\t'))) {
      if (*p == '\\') {
        ++backslashes;
        // Backslashes are written as seen, because they count only when a quote follows; the
        // halving below takes back the extra ones.
        if (out < 255) storage[out++] = '\\';
        ++p;
        continue;
      }
      if (*p != '"') {
        backslashes = 0;
        if (out < 255) storage[out++] = *p;
        ++p;
        continue;
      }
      // Backslashes in front of a quote are halved; an odd one out makes
      // the quote a character.
      out = static_cast<uint16_t>(out - (backslashes + 1) / 2);
      if (backslashes % 2 == 1) {
        if (out < 255) storage[out++] = '"';
      } else {
        ++quotes;
      }
      backslashes = 0;
      ++p;
      while (*p == '"') {
        // In a run of quotes each third one writes a kept quote and resets the count; a run that
        // stops at two closes the quoted stretch.
        if (++quotes == 3) {
          if (out < 255) storage[out++] = '"';
          quotes = 0;
        }
        ++p;
      }
      if (quotes == 2) quotes = 0;
    }
    // Even a word cut at 255 bytes ends inside the 256-byte storage.
    storage[out < 255 ? out++ : 255] = '\0';
  }
  return count;
}

bool TailAsksForLongNames(const char* tail) {
  char storage[256];
  const char* words[kMaxParams];
  uint8_t count = SplitAsWindowsArguments(tail, storage, words);
  bool longNames = false;
  for (uint8_t i = 1; i < count; ++i) {
    const char* word = words[i];
    if (*word == '/' || *word == '-') ++word;
    if ((word[0] != 'm' && word[0] != 'M') || word[1] != '=') continue;
    // Reset at each "m=" so only the last one decides: "m=l m=x" gives false.
    longNames = false;
    for (const char* c = word + 2; *c != '\0'; ++c) {
      if (*c == 'l' || *c == 'u') longNames = true;
    }
  }
  return longNames;
}

}  // namespace winhost
