// Key events of the Windows console as the PC BIOS keyboard gives them: one
// 16-bit word per key, scan code in the high byte and character in the low
// byte (character 0 for cursor and function keys), 0x0000 for Ctrl-Break.
// Pure translation with no Windows headers, so it is tested on every host.
#ifndef PLATFORM_WINDOWS_KEY_WORDS_H
#define PLATFORM_WINDOWS_KEY_WORDS_H

#include <stdint.h>

namespace winhost {

const uint16_t kBreakWord = 0x0000;

// The fields of a console KEY_EVENT_RECORD that decide the key.
struct ConsoleKey {
  bool down;
  uint16_t virtualKey;   // VK_ code
  uint16_t scanCode;     // wVirtualScanCode (0 when the console does not know it)
  uint32_t character;    // the character (a surrogate pair joined), 0 for keys without one
  uint32_t controlState; // dwControlKeyState
};

// Bits of dwControlKeyState.
const uint32_t kRightAlt = 0x0001;
const uint32_t kLeftAlt = 0x0002;
const uint32_t kRightCtrl = 0x0004;
const uint32_t kLeftCtrl = 0x0008;
const uint32_t kShift = 0x0010;

// The BIOS word for a key event, or false for what int 16h function 00h never
// gives (key releases, shift keys alone, keys only the extended functions
// report, characters the code page lacks).
bool BiosWordForConsoleKey(const ConsoleKey& key, uint16_t* word);

// The same while the host screen is in use, when keys of any script come in:
// a character the code page lacks is the word of scan code 0 and character
// byte kPlaceholderByte, and *character tells what it stands for; for every
// other key *character is 0 (its word tells it). A lone surrogate or a
// noncharacter still gives nothing.
bool BiosWordForAnyCharacter(const ConsoleKey& key, uint16_t* word, uint32_t* character);

}  // namespace winhost

#endif
