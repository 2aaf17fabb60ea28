#include "key_words.h"

#include "code_page.h"
#include "platform/screen_code_page.h"

namespace winhost {

namespace {

// Virtual-key codes of the keys that have no character of their own.
const uint16_t kVkCancel = 0x03;  // Ctrl-Break
const uint16_t kVkBack = 0x08;
const uint16_t kVkTab = 0x09;
const uint16_t kVkReturn = 0x0D;
const uint16_t kVkEscape = 0x1B;
const uint16_t kVkF1 = 0x70;
const uint16_t kVkF10 = 0x79;

// A cursor-block key: its scan code, and the word Ctrl gives with it through
// function 00h (0 when only the extended functions report that combination).
struct CursorKey {
  uint16_t virtualKey;
  uint8_t scan;
  uint16_t withCtrl;
};

const CursorKey kCursorKeys[] = {
    {0x21, 0x49, 0x8400},  // PgUp
    {0x22, 0x51, 0x7600},  // PgDn
    {0x23, 0x4F, 0x7500},  // End
    {0x24, 0x47, 0x7700},  // Home
    {0x25, 0x4B, 0x7300},  // Left
    {0x26, 0x48, 0},       // Up
    {0x27, 0x4D, 0x7400},  // Right
    {0x28, 0x50, 0},       // Down
    {0x2D, 0x52, 0},       // Ins
    {0x2E, 0x53, 0},       // Del
};

// Scan codes of the letter keys A-Z on the US keyboard, for Alt and a letter
// when the console gives no scan code.
const uint8_t kLetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                  0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                  0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

bool Ctrl(const ConsoleKey& key) {
  return (key.controlState & (kLeftCtrl | kRightCtrl)) != 0;
}
bool Alt(const ConsoleKey& key) {
  return (key.controlState & (kLeftAlt | kRightAlt)) != 0;
}
bool Shift(const ConsoleKey& key) {
  return (key.controlState & kShift) != 0;
}

uint16_t Word(uint8_t scan, uint8_t character) {
  return static_cast<uint16_t>(scan << 8 | character);
}

bool KeyOfOwnWord(const ConsoleKey& key, uint16_t* word) {
  bool ctrl = Ctrl(key);
  switch (key.virtualKey) {
    case kVkEscape:
      // The console may leave Esc's character out; the key says enough.
      *word = Word(0x01, 0x1B);
      return true;
    case kVkReturn:
      *word = Word(0x1C, ctrl ? 0x0A : 0x0D);
      return true;
    case kVkBack:
      *word = Word(0x0E, ctrl ? 0x7F : 0x08);
      return true;
    case kVkTab:
      if (ctrl || Alt(key)) return false;
      *word = Word(0x0F, Shift(key) ? 0x00 : 0x09);
      return true;
    default:
      break;
  }
  if (key.virtualKey >= kVkF1 && key.virtualKey <= kVkF10) {
    uint8_t index = static_cast<uint8_t>(key.virtualKey - kVkF1);
    uint8_t base = Alt(key) ? 0x68 : ctrl ? 0x5E : Shift(key) ? 0x54 : 0x3B;
    *word = Word(static_cast<uint8_t>(base + index), 0);
    return true;
  }
  for (const CursorKey& cursor : kCursorKeys) {
    if (cursor.virtualKey != key.virtualKey) continue;
    // The keypad's keys with Num Lock on carry a digit: typed, not moved.
    if (key.character != 0) return false;
    if (Alt(key)) return false;
    if (ctrl) {
      *word = cursor.withCtrl;
      return cursor.withCtrl != 0;
    }
    *word = Word(cursor.scan, 0);
    return true;
  }
  return false;
}

// Alt with a letter or digit: character 0 and the key's scan code (Alt-1 to
// Alt-0 have their own codes from 78h).
bool AltWord(const ConsoleKey& key, uint16_t* word) {
  uint32_t c = key.character;
  if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  if (c >= 'A' && c <= 'Z') {
    uint8_t scan = key.scanCode != 0 ? static_cast<uint8_t>(key.scanCode) : kLetterScans[c - 'A'];
    *word = Word(scan, 0);
    return true;
  }
  if (c >= '1' && c <= '9') {
    *word = Word(static_cast<uint8_t>(0x78 + c - '1'), 0);
    return true;
  }
  if (c == '0') {
    *word = Word(0x81, 0);
    return true;
  }
  return false;
}

// A character only the host screen can take: none of a surrogate's half,
// a noncharacter or a value beyond Unicode.
bool TakenAsAnyCharacter(uint32_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE) return false;
  return c <= 0x10FFFF;
}

bool WordForKey(const ConsoleKey& key, bool anyScript, uint16_t* word, uint32_t* character) {
  *character = 0;
  if (!key.down) return false;
  // With processed input off, Ctrl-C is a key like any other; the PC's
  // keyboard buffer holds it, as Ctrl-Break, as the word 0.
  if (key.virtualKey == kVkCancel || key.character == 3 ||
      (Ctrl(key) && !Alt(key) && key.virtualKey == 'C')) {
    *word = kBreakWord;
    return true;
  }
  if (KeyOfOwnWord(key, word)) return true;
  // AltGr is Ctrl and Alt together and types characters.
  if (Alt(key) && !Ctrl(key)) return AltWord(key, word);
  if (key.character == 0) return false;
  uint8_t byte;
  if (key.character < 0x80) {
    byte = static_cast<uint8_t>(key.character);
  } else {
    int inCodePage = hosted::ByteForUnicode(key.character);
    if (inCodePage < 0) {
      if (!anyScript || !TakenAsAnyCharacter(key.character)) return false;
      *word = Word(0, kPlaceholderByte);
      *character = key.character;
      return true;
    }
    byte = static_cast<uint8_t>(inCodePage);
  }
  uint8_t scan = byte < 0x80 ? static_cast<uint8_t>(key.scanCode) : 0;
  *word = Word(scan, byte);
  return true;
}

}  // namespace

bool BiosWordForConsoleKey(const ConsoleKey& key, uint16_t* word) {
  uint32_t character;
  return WordForKey(key, false, word, &character);
}

bool BiosWordForAnyCharacter(const ConsoleKey& key, uint16_t* word, uint32_t* character) {
  return WordForKey(key, true, word, character);
}

}  // namespace winhost
