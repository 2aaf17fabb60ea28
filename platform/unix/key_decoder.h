// Keys from the person's terminal as the PC BIOS keyboard gives them: one
// 16-bit word per key, scan code in the high byte and character in the low
// byte (character 0 for cursor and function keys), 0x0000 for Ctrl-Break.
#ifndef PLATFORM_UNIX_KEY_DECODER_H
#define PLATFORM_UNIX_KEY_DECODER_H

#include <stddef.h>
#include <stdint.h>

namespace unixhost {

const uint16_t kBreakWord = 0x0000;

// A curses key code (KEY_UP, KEY_F(1)...): its BIOS word, or false when the
// PC keyboard has no such key.
bool BiosWordForCursesKey(int code, uint16_t* word);
// A byte typed as itself: ASCII with the scan code of its key on a US
// keyboard, control characters as Ctrl and a letter (^H and DEL both as
// Backspace, ^C as Ctrl-Break), bytes from 0x80 up with scan code 0.
uint16_t BiosWordForByte(uint8_t byte);

// Escape sequences that terminals send for the PC's keys and that a
// terminal's description may lack; the terminal session teaches them to
// curses (define_key) when nothing else is bound to them.
struct EscapeBinding {
  const char* sequence;
  int cursesKey;
};
extern const EscapeBinding kExtraEscapeSequences[];
extern const size_t kExtraEscapeSequenceCount;

// Turns what curses reads (bytes 0-255 and KEY_ codes) into BIOS words. In a
// UTF-8 terminal a multi-byte character is gathered and put back into the
// screen's code page; characters the code page lacks are dropped, or, once
// the program takes keys of any script (the host screen), come as the
// placeholder's word with Character() telling them. From then on a byte from
// 0x80 up in a terminal of an 8-bit locale is the character the locale's
// set has there (btowc), not a code-page byte.
class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}
  // True when *word holds the next key.
  bool Feed(int code, uint16_t* word);
  // True while a multi-byte character is half read.
  bool Gathering() const { return bytesMissing_ > 0; }
  void TakeAnyScript(bool any) { anyScript_ = any; }
  // The character of the key Feed gave last when it came as a multi-byte
  // character, in or outside the code page; 0 for any other key (its word
  // tells it).
  uint32_t Character() const { return character_; }
  void ForgetCharacter() { character_ = 0; }

 private:
  // A whole character: its code-page byte's word, else (any script) the
  // placeholder's; false when it is dropped.
  bool TakeCharacter(uint32_t character, uint16_t* word);

  bool utf8_;
  bool anyScript_ = false;
  uint32_t pending_ = 0;      // code point gathered so far
  uint32_t least_ = 0;        // the least code point of its length (no overlong forms)
  uint8_t bytesMissing_ = 0;  // continuation bytes still to come
  uint32_t character_ = 0;
};

}  // namespace unixhost

#endif
