// Terminal keys as BIOS key words.
#include "key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_reader.h"

namespace {

using unixhost::BiosWordForByte;
using unixhost::BiosWordForCursesKey;
using unixhost::KeyDecoder;

std::vector<uint16_t> Decode(const std::vector<int>& codes, bool utf8) {
  KeyDecoder decoder(utf8);
  std::vector<uint16_t> words;
  for (int code : codes) {
    uint16_t word;
    if (decoder.Feed(code, &word)) words.push_back(word);
  }
  return words;
}

std::vector<int> Bytes(const std::string& text) {
  std::vector<int> codes;
  for (char c : text) codes.push_back(static_cast<unsigned char>(c));
  return codes;
}

TEST(KeyDecoder, CursorAndFunctionKeys) {
  struct Case {
    int code;
    uint8_t scan;
  } cases[] = {
      {KEY_UP, 72},     {KEY_DOWN, 80}, {KEY_PPAGE, 73}, {KEY_NPAGE, 81}, {KEY_HOME, 71},
      {KEY_END, 79},    {KEY_LEFT, 75}, {KEY_RIGHT, 77}, {KEY_DC, 83},    {KEY_IC, 82},
      {KEY_F(1), 59},   {KEY_F(2), 60}, {KEY_F(5), 63},  {KEY_F(9), 67},  {KEY_F(10), 68},
      {KEY_A1, 71},     {KEY_C3, 81},   {KEY_SLEFT, 75}, {KEY_SDC, 83},   {KEY_FIND, 71},
      {KEY_SELECT, 79},
  };
  for (const Case& c : cases) {
    uint16_t word = 0xFFFF;
    ASSERT_TRUE(BiosWordForCursesKey(c.code, &word)) << c.code;
    EXPECT_EQ(word, c.scan << 8) << c.code;  // character 0: an extended key
  }
  uint16_t word;
  EXPECT_FALSE(BiosWordForCursesKey(KEY_F(11), &word));
  EXPECT_FALSE(BiosWordForCursesKey(KEY_MOUSE, &word));
  EXPECT_FALSE(BiosWordForCursesKey(KEY_RESIZE, &word));
}

TEST(KeyDecoder, ControlCharacters) {
  struct Case {
    uint8_t byte;
    uint16_t word;
  } cases[] = {
      {13, 0x1C0D},   // Enter
      {27, 0x011B},   // Esc
      {8, 0x0E08},    // Backspace as ^H
      {127, 0x0E08},  // Backspace as ^?
      {9, 0x0F09},    // Tab
      {3, 0x0000},    // Ctrl-C is Ctrl-Break
      {1, 0x1E01},    // Ctrl-A
      {26, 0x2C1A},   // Ctrl-Z
      {10, 0x1C0A},   // Ctrl-Enter
  };
  for (const Case& c : cases) EXPECT_EQ(BiosWordForByte(c.byte), c.word) << int(c.byte);
  uint16_t word;
  ASSERT_TRUE(BiosWordForCursesKey(KEY_ENTER, &word));
  EXPECT_EQ(word, 0x1C0D);
  ASSERT_TRUE(BiosWordForCursesKey(KEY_BACKSPACE, &word));
  EXPECT_EQ(word, 0x0E08);
}

TEST(KeyDecoder, PrintableCharactersKeepTheirKeysScanCode) {
  EXPECT_EQ(BiosWordForByte('q'), 0x1071);
  EXPECT_EQ(BiosWordForByte('Q'), 0x1051);
  EXPECT_EQ(BiosWordForByte('a'), 0x1E61);
  EXPECT_EQ(BiosWordForByte('1'), 0x0231);
  EXPECT_EQ(BiosWordForByte('0'), 0x0B30);
  EXPECT_EQ(BiosWordForByte(' '), 0x3920);
  EXPECT_EQ(BiosWordForByte('/'), 0x352F);
  EXPECT_EQ(BiosWordForByte('*'), 0x092A);
  for (int byte = 0x20; byte < 0x7F; ++byte) {
    uint16_t word = BiosWordForByte(static_cast<uint8_t>(byte));
    EXPECT_EQ(word & 0xFF, byte);
    EXPECT_NE(word >> 8, 0) << byte;  // never mistaken for an extended key
  }
}

TEST(KeyDecoder, EightBitBytesAsThemselves) {
  EXPECT_EQ(Decode({0xA1, 0x91}, false), (std::vector<uint16_t>{0x00A1, 0x0091}));
}

TEST(KeyDecoder, Utf8CharactersGoBackThroughTheCodePage) {
  // í ž á ý (2 bytes each) and ─ (3 bytes): the screen bytes A1 91 A0 98 C4.
  EXPECT_EQ(Decode(Bytes("xížáý─"), true),
            (std::vector<uint16_t>{0x2D78, 0x00A1, 0x0091, 0x00A0, 0x0098, 0x00C4}));
  // A character the code page lacks is dropped; what follows still comes.
  EXPECT_EQ(Decode(Bytes("€ñ😀a"), true), (std::vector<uint16_t>{0x1E61}));
  // A broken sequence does not swallow the key after it.
  EXPECT_EQ(Decode({0xC3, 'b', 0xA1}, true), (std::vector<uint16_t>{0x3062}));
  // A curses key in the middle of a sequence ends it.
  EXPECT_EQ(Decode({0xC3, KEY_UP, 0xAD}, true), (std::vector<uint16_t>{0x4800}));
}

// Once the program takes keys of any script (the host screen), a character
// the code page lacks comes as the placeholder's word and the decoder tells
// which character it was; one the code page has keeps its byte and tells its
// character too. What is no character stays dropped.
TEST(KeyDecoder, KeysOfAnyScriptComeAsThePlaceholderWithTheirCharacter) {
  struct Key {
    uint16_t word;
    uint32_t character;
  };
  struct Case {
    std::vector<int> codes;
    std::vector<Key> keys;
  } cases[] = {
      {Bytes("a\xC3\xAD"), {{0x1E61, 0}, {0x00A1, 0xED}}},                 // a í
      {Bytes("\xE6\x97\xA5\xD0\xB6"), {{0x00FE, 0x65E5}, {0x00FE, 0x0436}}},  // 日 ж
      {Bytes("\xF0\x9F\x98\x80"), {{0x00FE, 0x1F600}}},                  // an emoji
      {Bytes("\xE2\x82\xAC"), {{0x00FE, 0x20AC}}},                        // €
      // Overlong forms, a surrogate, past Unicode, a C1 control: nothing.
      {Bytes("\xC1\x81\xE0\x81\x81\xED\xA0\x80\xF4\x90\x80\x80\xC2\x85"), {}},
      // A broken sequence does not swallow the key after it.
      {{0xE6, 'b', 0x97}, {{0x3062, 0}}},
      {{0xE6, 0x97, KEY_UP}, {{0x4800, 0}}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder(true);
    decoder.TakeAnyScript(true);
    std::vector<Key> keys;
    for (int code : c.codes) {
      uint16_t word;
      if (decoder.Feed(code, &word)) keys.push_back({word, decoder.Character()});
    }
    ASSERT_EQ(keys.size(), c.keys.size()) << c.codes.size() << " codes";
    for (size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(keys[i].word, c.keys[i].word) << i;
      EXPECT_EQ(keys[i].character, c.keys[i].character) << i;
    }
  }
  // Without the host screen the same keys are dropped, as before.
  EXPECT_EQ(Decode(Bytes("\xE6\x97\xA5x"), true), (std::vector<uint16_t>{0x2D78}));
}

TEST(KeyDecoder, EscapeSequencesTheTerminalMayLack) {
  // The sequences the session teaches curses must name the PC keys.
  struct Case {
    const char* sequence;
    uint16_t word;
  } cases[] = {
      {"\033[A", 0x4800},   {"\033OB", 0x5000},   {"\033[D", 0x4B00},  {"\033OC", 0x4D00},
      {"\033[H", 0x4700},   {"\033[1~", 0x4700},  {"\033OF", 0x4F00},  {"\033[4~", 0x4F00},
      {"\033[5~", 0x4900},  {"\033[6~", 0x5100},  {"\033[2~", 0x5200}, {"\033[3~", 0x5300},
      {"\033OP", 0x3B00},   {"\033[11~", 0x3B00}, {"\033[[E", 0x3F00}, {"\033[15~", 0x3F00},
      {"\033[17~", 0x4000}, {"\033[21~", 0x4400},
  };
  for (const Case& c : cases) {
    int found = -1;
    for (size_t i = 0; i < unixhost::kExtraEscapeSequenceCount; ++i) {
      if (std::string(unixhost::kExtraEscapeSequences[i].sequence) == c.sequence) {
        found = unixhost::kExtraEscapeSequences[i].cursesKey;
      }
    }
    ASSERT_NE(found, -1) << c.sequence + 1;
    uint16_t word;
    ASSERT_TRUE(BiosWordForCursesKey(found, &word)) << c.sequence + 1;
    EXPECT_EQ(word, c.word) << c.sequence + 1;
  }
}

// The terminal's input queue, scripted: bytes the reader has not taken stay
// in it.
class ScriptedBytes : public unixhost::ByteSource {
 public:
  explicit ScriptedBytes(const std::string& bytes) : bytes_(bytes) {}
  int NextByte(int) override {
    if (taken_ == bytes_.size()) return -1;
    return static_cast<unsigned char>(bytes_[taken_++]);
  }
  std::string Left() const { return bytes_.substr(taken_); }

 private:
  std::string bytes_;
  size_t taken_ = 0;
};

// One Read on the bytes: the key it gives (or none), and what stays queued.
struct ReadCase {
  const char* bytes;
  bool key;
  uint16_t word;
  const char* left;
};

TEST(KeyReader, TakesOnlyTheBytesOfOneKey) {
  const unixhost::SequenceTable table = {{"\033[A", 0x4800},
                                         {"\033OA", 0x4800},
                                         {"\033[1~", 0x4700},
                                         {"\033[[A", 0x3B00},
                                         {"\033Ow", 0x4700}};
  const ReadCase cases[] = {
      {"xyz", true, 0x2D78, "yz"},
      {"\033[Az", true, 0x4800, "z"},
      {"\033[1~\033[A", true, 0x4700, "\033[A"},
      {"\033[[Ab", true, 0x3B00, "b"},
      // Esc alone, and Esc followed by a key of its own.
      {"\033", true, 0x011B, ""},
      // The keypad in application mode, known or not to the description.
      {"\033OMz", true, 0x1C0D, "z"},
      {"\033Op", true, 0x5230, ""},
      {"\033Ow", true, 0x4737, ""},
      {"\033Ok", true, 0x4E2B, ""},
      {"\033Oo", true, 0x352F, ""},
      // Alt with a character, Alt-O and Alt-[ when nothing follows.
      {"\033xz", true, 0x2D00, "z"},
      {"\033A", true, 0x1E00, ""},
      {"\0331", true, 0x7800, ""},
      {"\033=", true, 0x8300, ""},
      {"\033O", true, 0x1800, ""},
      {"\033[", true, 0x1A00, ""},
      // A sequence no PC key has is taken whole, never typed as letters.
      {"\033[1;5Az", false, 0, "z"},
      {"\033[200~x", false, 0, "x"},
      // UTF-8 gathered into one key.
      {"\xc3\xadz", true, 0x00A1, "z"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    ScriptedBytes source(c.bytes);
    unixhost::KeyReader reader(true, table, 10);
    uint16_t word = 0xFFFF;
    unixhost::KeyReader::Result result = reader.Read(source, 0, &word);
    if (c.key) {
      EXPECT_EQ(result, unixhost::KeyReader::kKey);
      EXPECT_EQ(word, c.word);
    } else {
      EXPECT_EQ(result, unixhost::KeyReader::kIgnored);
    }
    EXPECT_EQ(source.Left(), c.left);
    EXPECT_FALSE(reader.HoldsByte());
  }
}

// The character told for a key of any script belongs to that key alone: the
// Alt key or cursor key after it tells none.
TEST(KeyReader, TellsTheCharacterOfTheKeyItGaveLastOnly) {
  const unixhost::SequenceTable table = {{"\033[A", 0x4800}};
  ScriptedBytes source("\xd0\xb6\033x\xe6\x97\xa5\033[Ab");
  unixhost::KeyReader reader(true, table, 10);
  reader.TakeAnyScript(true);
  const std::pair<uint16_t, uint32_t> wants[] = {
      {0x00FE, 0x0436}, {0x2D00, 0}, {0x00FE, 0x65E5}, {0x4800, 0}, {0x3062, 0}};
  for (const auto& want : wants) {
    uint16_t word = 0;
    ASSERT_EQ(reader.Read(source, 0, &word), unixhost::KeyReader::kKey);
    EXPECT_EQ(word, want.first);
    EXPECT_EQ(reader.LastCharacter(), want.second) << std::hex << want.first;
  }
}

// A byte taken to see whether a sequence goes on, that starts a key of its
// own, is given back first: nothing typed is lost or merged.
TEST(KeyReader, AKeyAfterEscIsKeptForTheNextRead) {
  const unixhost::SequenceTable table = {{"\033[A", 0x4800}};
  ScriptedBytes source("\033\033\033\r\033[\033[A");
  unixhost::KeyReader reader(false, table, 10);
  std::vector<int> words;
  for (;;) {
    uint16_t word;
    unixhost::KeyReader::Result result = reader.Read(source, 0, &word);
    if (result == unixhost::KeyReader::kNothing) break;
    words.push_back(result == unixhost::KeyReader::kKey ? word : -1);
  }
  EXPECT_EQ(words, (std::vector<int>{0x011B, 0x011B, 0x011B, 0x1C0D, -1, 0x4800}));
}

// The keyboard's reader takes a report whole, in either form (an X10
// report's bytes may look like a sequence's), and leaves the key after it
// queued.
TEST(KeyReader, TakesMouseReportsWholeBesideKeys) {
  const unixhost::SequenceTable table = {{"\033[A", 0x4800}};
  const struct {
    std::string bytes;
    unixhost::MouseReport::Action action;
    uint8_t column;
    std::string left;
  } cases[] = {
      {"\033[<0;45;14Mx", unixhost::MouseReport::kPress, 44, "x"},
      {"\033[<0;45;14m\033[A", unixhost::MouseReport::kRelease, 44, "\033[A"},
      {"\033[M [[x", unixhost::MouseReport::kPress, 58, "x"},
      {"\033[M#M-\033", unixhost::MouseReport::kRelease, 44, "\033"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    ScriptedBytes source(c.bytes);
    unixhost::KeyReader reader(false, table, 10);
    uint16_t word;
    ASSERT_EQ(reader.Read(source, 0, &word), unixhost::KeyReader::kMouse);
    EXPECT_EQ(reader.LastMouseReport().action, c.action);
    EXPECT_EQ(reader.LastMouseReport().column, c.column);
    EXPECT_EQ(source.Left(), c.left);
  }
  // Cut short: the bytes are dropped, never typed.
  ScriptedBytes cut("\033[M ");
  unixhost::KeyReader reader(false, table, 10);
  uint16_t word;
  EXPECT_EQ(reader.Read(cut, 0, &word), unixhost::KeyReader::kIgnored);
}

}  // namespace
