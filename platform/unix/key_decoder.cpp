// Terminal keys -> BIOS key words.
#include "key_decoder.h"

#include <curses.h>
#include <wchar.h>

#include "code_page.h"
#include "platform/screen_code_page.h"

namespace unixhost {

namespace {

// Extended keys carry character 0 and the scan code in the high byte, so Up (72) becomes 0x4800.
uint16_t Extended(uint8_t scan) {
  return static_cast<uint16_t>(scan << 8);
}

const uint8_t kScanUp = 72, kScanDown = 80, kScanLeft = 75, kScanRight = 77;
const uint8_t kScanHome = 71, kScanEnd = 79, kScanPgUp = 73, kScanPgDn = 81;
const uint8_t kScanIns = 82, kScanDel = 83, kScanF1 = 59;

// Several curses codes map to one BIOS word, so the table is searched linearly rather than indexed
// by code.
struct CursesKeyScan {
  int code;
  uint16_t word;
};

const CursesKeyScan kCursesKeys[] = {
    {KEY_UP, Extended(kScanUp)},
    {KEY_DOWN, Extended(kScanDown)},
    {KEY_LEFT, Extended(kScanLeft)},
    {KEY_RIGHT, Extended(kScanRight)},
    {KEY_HOME, Extended(kScanHome)},
    {KEY_END, Extended(kScanEnd)},
    {KEY_PPAGE, Extended(kScanPgUp)},
    {KEY_NPAGE, Extended(kScanPgDn)},
    {KEY_IC, Extended(kScanIns)},
    {KEY_DC, Extended(kScanDel)},
    // The keypad's corners, and the shifted cursor keys, which the PC's
    // cursor block reports unchanged.
    {KEY_A1, Extended(kScanHome)},
    {KEY_A3, Extended(kScanPgUp)},
    {KEY_C1, Extended(kScanEnd)},
    {KEY_C3, Extended(kScanPgDn)},
    {KEY_SR, Extended(kScanUp)},
    {KEY_SF, Extended(kScanDown)},
    {KEY_SLEFT, Extended(kScanLeft)},
    {KEY_SRIGHT, Extended(kScanRight)},
    {KEY_SHOME, Extended(kScanHome)},
    {KEY_SEND, Extended(kScanEnd)},
    {KEY_SPREVIOUS, Extended(kScanPgUp)},
    {KEY_SNEXT, Extended(kScanPgDn)},
    {KEY_SIC, Extended(kScanIns)},
    {KEY_SDC, Extended(kScanDel)},
    // Find and Select of the VT220 keypad, which lie where Home and End are
    // and whose sequences other terminals send for them.
    {KEY_FIND, Extended(kScanHome)},
    {KEY_SELECT, Extended(kScanEnd)},
    {KEY_ENTER, 0x1C0D},
    {KEY_BACKSPACE, 0x0E08},
    {KEY_BTAB, 0x0F00},
};

// Scan codes of the US keyboard for ASCII 0x20-0x7F.
const uint8_t kPrintableScan[96] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29, 0x0E,  // xyz{|}~ DEL
};

uint16_t Word(uint8_t scan, uint8_t character) {
  return static_cast<uint16_t>(scan << 8 | character);
}

}  // namespace

// Each escape sequence is paired with the curses key code it stands for; one key may have several
// forms, such as "\033[A" and "\033OA" for Up.
const EscapeBinding kExtraEscapeSequences[] = {
    {"\033[A", KEY_UP},     {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT},   {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},     {"\033OB", KEY_DOWN},   {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME},   {"\033OH", KEY_HOME},   {"\033[1~", KEY_HOME},   {"\033[7~", KEY_HOME},
    {"\033[F", KEY_END},    {"\033OF", KEY_END},    {"\033[4~", KEY_END},    {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
    {"\033OP", KEY_F(1)},   {"\033OQ", KEY_F(2)},   {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},
    {"\033[[A", KEY_F(1)},  {"\033[[B", KEY_F(2)},  {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},  {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)},
};
// The count is taken from the array itself, so adding an entry needs no other change.
const size_t kExtraEscapeSequenceCount =
    sizeof kExtraEscapeSequences / sizeof kExtraEscapeSequences[0];

bool BiosWordForCursesKey(int code, uint16_t* word) {
  // F1 to F10 get consecutive scan codes from 59: KEY_F(3) gives scan 61, word 0x3D00. Higher
  // function keys fall through to the table and return false if they are not in it, leaving *word
  // untouched.
  if (code >= KEY_F(1) && code <= KEY_F(10)) {
    *word = Extended(static_cast<uint8_t>(kScanF1 + (code - KEY_F(1))));
    return true;
  }
  for (const CursesKeyScan& key : kCursesKeys) {
    if (key.code == code) {
      *word = key.word;
      return true;
    }
  }
  return false;
}

uint16_t BiosWordForByte(uint8_t byte) {
  switch (byte) {
    case 0x00:
      return Word(0x03, 0);  // Ctrl-@ is Ctrl-2 on the PC
    case 0x03:
      return kBreakWord;
    case 0x08:
    // DEL from the terminal is taken as Backspace, just as Ctrl-H is.
    case 0x7F:
      return Word(0x0E, 0x08);
    case 0x09:
      return Word(0x0F, 0x09);
    case 0x0A:
      return Word(0x1C, 0x0A);  // Ctrl-Enter
    case 0x0D:
      return Word(0x1C, 0x0D);
    case 0x1B:
      return Word(0x01, 0x1B);
    case 0x1C:
      return Word(0x2B, 0x1C);
    case 0x1D:
      return Word(0x1B, 0x1D);
    case 0x1E:
      return Word(0x07, 0x1E);
    case 0x1F:
      return Word(0x0C, 0x1F);
    default:
      break;
  }
  // Any other control byte takes the scan code of its lower-case letter: byte 0x01 indexes the
  // entry for 'a', so Ctrl-A carries the scan code of A.
  if (byte < 0x20) return Word(kPrintableScan[0x40 + byte], byte);  // Ctrl and a letter
  if (byte < 0x80) return Word(kPrintableScan[byte - 0x20], byte);
  // Bytes of 0x80 and above have no key on the US layout, so they get scan 0.
  return Word(0, byte);
}

bool KeyDecoder::TakeCharacter(uint32_t character, uint16_t* word) {
  // Only a code-page byte of 0x80 or above is used as itself; otherwise, any-script mode sends the
  // placeholder byte, and without that mode the key is dropped.
  int screenByte = hosted::ByteForUnicode(character);
  if (screenByte >= 0x80) {
    *word = BiosWordForByte(static_cast<uint8_t>(screenByte));
  } else if (anyScript_) {
    *word = BiosWordForByte(kPlaceholderByte);
  } else {
    return false;
  }
  // Kept for both accepted forms, so the caller can recover the full character behind the
  // placeholder.
  character_ = character;
  return true;
}

bool KeyDecoder::Feed(int code, uint16_t* word) {
  // Cleared on every feed, so a plain key never reports the character of an earlier one.
  character_ = 0;
  // Values outside 0..0xFF are curses key codes rather than bytes; they also drop any half-read
  // UTF-8 sequence.
  if (code < 0 || code > 0xFF) {
    bytesMissing_ = 0;
    return BiosWordForCursesKey(code, word);
  }
  uint8_t byte = static_cast<uint8_t>(code);
  if (!utf8_ && byte >= 0x80 && anyScript_) {
    // A character of the locale's own 8-bit set: the character it stands
    // for there, as a UTF-8 terminal's would come.
    wint_t character = btowc(byte);
    // WEOF and bytes that the locale maps below 0xA0 (the C1 controls) fall through and are sent
    // as the plain byte.
    if (character != WEOF && character >= 0xA0) {
      bytesMissing_ = 0;
      return TakeCharacter(static_cast<uint32_t>(character), word);
    }
  }
  if (!utf8_ || byte < 0x80) {
    // An ASCII byte in the middle of a UTF-8 sequence abandons the partial character.
    bytesMissing_ = 0;
    *word = BiosWordForByte(byte);
    return true;
  }
  if (byte < 0xC0) {  // continuation byte
    // A continuation byte with no lead byte before it is ignored.
    if (bytesMissing_ == 0) return false;
    // Six bits are added per byte: for C3 A9, the lead leaves 0x03 and this makes 0x03 << 6 | 0x29
    // = 0xE9, which is above least_ and so is accepted.
    pending_ = pending_ << 6 | (byte & 0x3F);
    if (--bytesMissing_ > 0) return false;
    // Overlong forms, surrogates and what lies past Unicode are no keys; nor
    // are the C1 control characters.
    if (pending_ < least_ || pending_ < 0xA0 || (pending_ >= 0xD800 && pending_ <= 0xDFFF) ||
        pending_ > 0x10FFFF) {
      return false;
    }
    return TakeCharacter(pending_, word);
  }
  // Each lead byte keeps its payload bits and sets the smallest value its length may encode and
  // how many continuation bytes must follow.
  if (byte < 0xE0) {
    pending_ = byte & 0x1F;
    least_ = 0x80;
    bytesMissing_ = 1;
  } else if (byte < 0xF0) {
    pending_ = byte & 0x0F;
    least_ = 0x800;
    bytesMissing_ = 2;
  } else if (byte < 0xF8) {
    pending_ = byte & 0x07;
    least_ = 0x10000;
    bytesMissing_ = 3;
  } else {
    // F8 to FF start no sequence, and any pending one is dropped.
    bytesMissing_ = 0;
  }
  // A lead byte alone gives no key yet.
  return false;
}

}  // namespace unixhost
