// Console key events as BIOS key words, as wine and Windows deliver them.
#include "key_words.h"

#include <gtest/gtest.h>

namespace winhost {
namespace {

// One console key event, whether it gives a BIOS word, and that word: the scan code in the high
// byte and the character in the low, so scan 0x1E with 'a' (0x61) is 0x1E61, and an extended key
// such as Up has character 0.
struct KeyCase {
  const char* what;
  ConsoleKey key;
  bool gives;
  uint16_t word;
};

// The left Ctrl and left Alt bits name the modifiers in both tables. AltGr is written as Ctrl with
// right Alt, and its row expects the character typed, not an Alt key.
const uint32_t kCtrl = kLeftCtrl;
const uint32_t kAlt = kLeftAlt;

// Some rows give a zero character or zero scan code, as wine may send them, and they expect the
// same word as when the value is present, for Esc, Alt-A and Ctrl-C. With Ctrl, Left and PgUp
// change their scan code, but Up gives no word. A key with no key code and no scan code is looked
// up by its character in the code page: é gives 0x82, the euro sign nothing.
const KeyCase kCases[] = {
    {"letter with its scan code", {true, 'A', 0x1E, 'a', 0}, true, 0x1E61},
    {"capital letter", {true, 'A', 0x1E, 'A', kShift}, true, 0x1E41},
    {"release gives nothing", {false, 'A', 0x1E, 'a', 0}, false, 0},
    {"shift alone gives nothing", {true, 0x10, 0x2A, 0, kShift}, false, 0},
    {"Esc with its character", {true, 0x1B, 0x01, 0x1B, 0}, true, 0x011B},
    {"Esc without a character (wine)", {true, 0x1B, 0x01, 0, 0}, true, 0x011B},
    {"Enter", {true, 0x0D, 0x1C, 0x0D, 0}, true, 0x1C0D},
    {"Backspace", {true, 0x08, 0x0E, 0x08, 0}, true, 0x0E08},
    {"Tab", {true, 0x09, 0x0F, 0x09, 0}, true, 0x0F09},
    {"Shift-Tab", {true, 0x09, 0x0F, 0x09, kShift}, true, 0x0F00},
    {"Up", {true, 0x26, 0x48, 0, 0}, true, 0x4800},
    {"Down", {true, 0x28, 0x50, 0, 0}, true, 0x5000},
    {"Home", {true, 0x24, 0x47, 0, 0}, true, 0x4700},
    {"End", {true, 0x23, 0x4F, 0, 0}, true, 0x4F00},
    {"PgUp", {true, 0x21, 0x49, 0, 0}, true, 0x4900},
    {"PgDn", {true, 0x22, 0x51, 0, 0}, true, 0x5100},
    {"Del", {true, 0x2E, 0x53, 0, 0}, true, 0x5300},
    {"Ctrl-Left", {true, 0x25, 0x4B, 0, kCtrl}, true, 0x7300},
    {"Ctrl-PgUp", {true, 0x21, 0x49, 0, kCtrl}, true, 0x8400},
    {"Ctrl-Up is for the extended functions only", {true, 0x26, 0x48, 0, kCtrl}, false, 0},
    {"keypad Home with Num Lock types its digit", {true, 0x24, 0x47, '7', 0}, true, 0x4737},
    {"F1", {true, 0x70, 0x3B, 0, 0}, true, 0x3B00},
    {"Shift-F10", {true, 0x79, 0x44, 0, kShift}, true, 0x5D00},
    {"Alt-F2", {true, 0x71, 0x3C, 0, kAlt}, true, 0x6900},
    {"Alt-A", {true, 'A', 0x1E, 'a', kAlt}, true, 0x1E00},
    {"Alt-A without a scan code", {true, 'A', 0, 'a', kAlt}, true, 0x1E00},
    {"Alt-1", {true, '1', 0x02, '1', kAlt}, true, 0x7800},
    {"AltGr types its character", {true, 'Q', 0x10, '@', kCtrl | kRightAlt}, true, 0x1040},
    {"Ctrl-A", {true, 'A', 0x1E, 0x01, kCtrl}, true, 0x1E01},
    {"Ctrl-C is the break", {true, 'C', 0x2E, 0x03, kCtrl}, true, kBreakWord},
    {"Ctrl-C without its character", {true, 'C', 0x2E, 0, kCtrl}, true, kBreakWord},
    {"Ctrl-Break is the break", {true, 0x03, 0x46, 0, kCtrl}, true, kBreakWord},
    {"Czech letter in the code page", {true, 0, 0, 0x00E9, 0}, true, 0x0082},
    {"character the code page lacks", {true, 0, 0, 0x20AC, 0}, false, 0},
    {"unknown key of wine (Home as ESC[1~)", {true, 0, 0, 0, 0}, false, 0},
};

// The word starts as 0xFFFF so a word never written shows. It is compared only when both sides
// give a key, since a mismatch in whether a key is given is already reported by the line before.
TEST(BiosWordForConsoleKey, TableOfKeys) {
  for (const KeyCase& c : kCases) {
    uint16_t word = 0xFFFF;
    bool gives = BiosWordForConsoleKey(c.key, &word);
    EXPECT_EQ(gives, c.gives) << c.what;
    if (gives && c.gives) {
      EXPECT_EQ(word, c.word) << c.what << std::hex << " got " << word;
    }
  }
}

// While the host screen is in use a character key of any script comes in:
// the code page's byte where it has one (nothing told beside it), else the
// placeholder word with the character told; keys that are no character
// give the same words as before.
struct AnyCharacterCase {
  const char* what;
  ConsoleKey key;
  bool gives;
  uint16_t word;
  // This is 0 when the code page holds the character, and the character itself when the word is
  // the placeholder 0x00FE.
  uint32_t character;
};

// U+25A0 gives 0x00FE with no character told, as any code-page character does, so a 0x00FE word
// alone does not show what was typed; the character field tells the two apart. Lone surrogates,
// U+FFFF and releases give nothing, and the Alt, cursor and break keys keep the words the first
// table gives them.
const AnyCharacterCase kAnyCharacterCases[] = {
    {"ASCII letter as before", {true, 'A', 0x1E, 'a', 0}, true, 0x1E61, 0},
    {"Czech letter by its code-page byte", {true, 0, 0, 0x00E9, 0}, true, 0x0082, 0},
    {"placeholder character itself by its byte", {true, 0, 0, 0x25A0, 0}, true, 0x00FE, 0},
    {"Polish L with stroke", {true, 0, 0, 0x0141, kShift}, true, 0x00FE, 0x0141},
    {"Greek small epsilon by its code-page byte", {true, 0, 0, 0x03B5, 0}, true, 0x00EE, 0},
    {"Greek small lambda", {true, 0, 0, 0x03BB, 0}, true, 0x00FE, 0x03BB},
    {"Cyrillic De", {true, 0, 0, 0x0414, 0}, true, 0x00FE, 0x0414},
    {"CJK ideograph", {true, 0, 0, 0x65E5, 0}, true, 0x00FE, 0x65E5},
    {"euro sign", {true, 0, 0, 0x20AC, 0}, true, 0x00FE, 0x20AC},
    {"character beyond the BMP, pair joined", {true, 0, 0, 0x1F600, 0}, true, 0x00FE, 0x1F600},
    {"AltGr character outside the code page", {true, 'E', 0x12, 0x20AC, kCtrl | kRightAlt},
     true, 0x00FE, 0x20AC},
    {"lone high surrogate", {true, 0, 0, 0xD83D, 0}, false, 0, 0},
    {"lone low surrogate", {true, 0, 0, 0xDE00, 0}, false, 0, 0},
    {"noncharacter", {true, 0, 0, 0xFFFF, 0}, false, 0, 0},
    {"release of a Greek letter", {false, 0, 0, 0x03B5, 0}, false, 0, 0},
    {"Alt with a letter stays the Alt key", {true, 'A', 0x1E, 'a', kAlt}, true, 0x1E00, 0},
    {"Down stays the cursor key", {true, 0x28, 0x50, 0, 0}, true, 0x5000, 0},
    {"Ctrl-C stays the break", {true, 'C', 0x2E, 0x03, kCtrl}, true, kBreakWord, 0},
};

// Word and character both start with all bits set, so a value left unwritten fails the comparison.
TEST(BiosWordForAnyCharacter, KeysOfEveryScript) {
  for (const AnyCharacterCase& c : kAnyCharacterCases) {
    uint16_t word = 0xFFFF;
    uint32_t character = 0xFFFFFFFF;
    bool gives = BiosWordForAnyCharacter(c.key, &word, &character);
    EXPECT_EQ(gives, c.gives) << c.what;
    if (gives && c.gives) {
      EXPECT_EQ(word, c.word) << c.what << std::hex << " got " << word;
      EXPECT_EQ(character, c.character) << c.what << std::hex << " got " << character;
    }
  }
}

}  // namespace
}  // namespace winhost
