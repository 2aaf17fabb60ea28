// One key at a time from the terminal's bytes, taking from the input queue
// only the bytes that key is made of: what the program does not read stays
// in the terminal for the next program, as keys stay in the PC's BIOS buffer.
//
// Escape sequences follow the terminals' grammar (ESC [ parameters final,
// ESC O final, the Linux console's ESC [ [ letter), so that an unknown one
// is taken whole and dropped, never typed as its letters. Mouse reports, in
// either of their forms, come out as such. ESC with a
// printable character in the same burst is the PC's Alt key with it.
#ifndef PLATFORM_UNIX_KEY_READER_H
#define PLATFORM_UNIX_KEY_READER_H

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "key_decoder.h"
#include "mouse_report.h"

namespace unixhost {

// Where the bytes come from: the next byte, waiting up to waitMs (-1: as
// long as it takes); -1 when none came.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int NextByte(int waitMs) = 0;
};

// Escape sequences and the BIOS words of their keys.
using SequenceTable = std::vector<std::pair<std::string, uint16_t>>;

// The keypad's application-mode sequences (ESC O and a letter), which many
// terminal descriptions lack: Enter, the digits and the operators, as a PC
// keypad gives them with Num Lock on. False for any other final letter.
bool BiosWordForKeypad(char final, uint16_t* word);

// Alt with a printable character, as the PC's BIOS gives it: character 0
// and the scan code of the key (Alt-X is 0x2D00); Alt with a digit, "-" or
// "=" has its own codes from 0x78 up.
uint16_t AltWordFor(uint8_t character);

class KeyReader {
 public:
  KeyReader(bool utf8, const SequenceTable& sequences, int escapeWaitMs)
      : decoder_(utf8), sequences_(&sequences), escapeWaitMs_(escapeWaitMs) {}

  enum Result {
    kNothing,  // no byte came within the wait
    kIgnored,  // bytes were taken that make no PC key (an unknown sequence)
    kKey,      // *word holds the key
    kMouse,    // a mouse report: LastMouseReport() holds it
  };
  // Reads the bytes of one key; firstWaitMs bounds only the wait for its
  // first byte, the rest of a key comes in the same burst.
  Result Read(ByteSource& source, int firstWaitMs, uint16_t* word);

  // A byte taken to look at it that begins the next key (a second ESC, a
  // control character after ESC): it is given back before any other.
  bool HoldsByte() const { return heldByte_ >= 0; }
  const MouseReport& LastMouseReport() const { return mouse_; }
  void Forget() { heldByte_ = -1; }
  // Keys of any script (KeyDecoder): the character of the key Read gave
  // last, 0 when its word tells it.
  void TakeAnyScript(bool any) { decoder_.TakeAnyScript(any); }
  uint32_t LastCharacter() const { return decoder_.Character(); }

 private:
  int Next(ByteSource& source, int waitMs);
  Result ReadEscape(ByteSource& source, uint16_t* word);
  Result Lookup(const std::string& sequence, uint16_t* word) const;
  Result ReadX10MouseReport(ByteSource& source);

  KeyDecoder decoder_;
  const SequenceTable* sequences_;
  int escapeWaitMs_;
  int heldByte_ = -1;
  MouseReport mouse_ = {};
};

}  // namespace unixhost

#endif
