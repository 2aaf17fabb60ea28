// Terminal bytes -> BIOS key words, one key's bytes at a time.
#include "key_reader.h"

namespace unixhost {

namespace {

const int kEsc = 0x1B;

uint16_t Word(uint8_t scan, uint8_t character) {
  return static_cast<uint16_t>(scan << 8 | character);
}

// The keypad in application mode: ESC O and these letters. The PC gives the
// digits with the scan codes of the keypad's own keys, and Enter and "/" as
// the main keyboard's (the BIOS folds the enhanced keypad's into them).
struct KeypadKey {
  char final;
  uint16_t word;
};
const KeypadKey kKeypad[] = {
    {'M', 0x1C0D}, {'p', 0x5230}, {'q', 0x4F31}, {'r', 0x5032}, {'s', 0x5133},
    {'t', 0x4B34}, {'u', 0x4C35}, {'v', 0x4D36}, {'w', 0x4737}, {'x', 0x4838},
    {'y', 0x4939}, {'n', 0x532E}, {'k', 0x4E2B}, {'m', 0x4A2D}, {'j', 0x372A},
    {'o', 0x352F}, {'X', 0x0D3D}, {'l', 0x332C},
};

// Bytes that may stand between ESC [ (or ESC O) and a sequence's final byte.
bool IsParameterByte(int byte) {
  return byte >= 0x20 && byte <= 0x3F;
}

bool IsFinalByte(int byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

}  // namespace

bool BiosWordForKeypad(char final, uint16_t* word) {
  for (const KeypadKey& key : kKeypad) {
    if (key.final == final) {
      *word = key.word;
      return true;
    }
  }
  return false;
}

uint16_t AltWordFor(uint8_t character) {
  uint8_t scan = static_cast<uint8_t>(BiosWordForByte(character) >> 8);
  if (character == ' ') return Word(scan, ' ');  // Alt-Space stays a blank
  // The top row's 1 ... 0, "-" and "=" (scan codes 2 to 13) have codes of
  // their own with Alt, from 0x78 up.
  if (scan >= 0x02 && scan <= 0x0D) scan = static_cast<uint8_t>(scan - 0x02 + 0x78);
  return Word(scan, 0);
}

int KeyReader::Next(ByteSource& source, int waitMs) {
  if (heldByte_ >= 0) {
    int byte = heldByte_;
    heldByte_ = -1;
    return byte;
  }
  return source.NextByte(waitMs);
}

KeyReader::Result KeyReader::Read(ByteSource& source, int firstWaitMs, uint16_t* word) {
  decoder_.ForgetCharacter();  // an escape sequence's key has none
  int byte = Next(source, firstWaitMs);
  if (byte < 0) return kNothing;
  if (byte == kEsc) return ReadEscape(source, word);
  for (;;) {
    if (decoder_.Feed(byte, word)) return kKey;
    if (!decoder_.Gathering()) return kIgnored;
    // The rest of a UTF-8 character comes in the same burst.
    byte = Next(source, escapeWaitMs_);
    if (byte < 0) return kIgnored;
    if (byte == kEsc) {
      heldByte_ = byte;
      return kIgnored;
    }
  }
}

KeyReader::Result KeyReader::ReadEscape(ByteSource& source, uint16_t* word) {
  int second = Next(source, escapeWaitMs_);
  if (second < 0) {
    *word = BiosWordForByte(kEsc);
    return kKey;
  }
  if (second != '[' && second != 'O') {
    if (second >= 0x20 && second < 0x7F) {
      *word = AltWordFor(static_cast<uint8_t>(second));
      return kKey;
    }
    // Esc, and then a key of its own (a second Esc, Enter...).
    heldByte_ = second;
    *word = BiosWordForByte(kEsc);
    return kKey;
  }
  std::string sequence(1, static_cast<char>(kEsc));
  sequence += static_cast<char>(second);
  int byte = Next(source, escapeWaitMs_);
  if (byte < 0) {
    *word = AltWordFor(static_cast<uint8_t>(second));
    return kKey;
  }
  // The Linux console's function keys: ESC [ [ and one letter.
  if (second == '[' && byte == '[') {
    sequence += '[';
    byte = Next(source, escapeWaitMs_);
  } else {
    while (IsParameterByte(byte)) {
      sequence += static_cast<char>(byte);
      byte = Next(source, escapeWaitMs_);
    }
  }
  if (byte < 0) return kIgnored;
  if (!IsFinalByte(byte)) {
    // A broken sequence: what stopped it is a key of its own.
    if (byte < 0x20) heldByte_ = byte;
    return kIgnored;
  }
  sequence += static_cast<char>(byte);
  if (sequence == "\033[M") return ReadX10MouseReport(source);
  if (ParseSgrMouseReport(sequence.data(), sequence.size(), &mouse_)) return kMouse;
  return Lookup(sequence, word);
}

// ESC [ M is followed by three bytes that may be anything, even ESC.
KeyReader::Result KeyReader::ReadX10MouseReport(ByteSource& source) {
  int bytes[3];
  for (int& byte : bytes) {
    byte = Next(source, escapeWaitMs_);
    if (byte < 0) return kIgnored;
  }
  if (!ParseX10MouseReport(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                           static_cast<uint8_t>(bytes[2]), &mouse_)) {
    return kIgnored;
  }
  return kMouse;
}

KeyReader::Result KeyReader::Lookup(const std::string& sequence, uint16_t* word) const {
  if (sequence.size() == 3 && sequence[1] == 'O' && BiosWordForKeypad(sequence[2], word)) {
    return kKey;
  }
  for (const auto& known : *sequences_) {
    if (known.first == sequence) {
      *word = known.second;
      return kKey;
    }
  }
  return kIgnored;
}

}  // namespace unixhost
