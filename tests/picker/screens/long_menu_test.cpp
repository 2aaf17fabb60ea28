// The menu over long names: the name column's width inside the 80 columns,
// the mark of a cut name, names shown through the screen's code page, the
// search that ignores case beyond ASCII, and "e" hiding the last extension.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chosen_name.h"
#include "table/long_name_table.h"
#include "main_sequence.h"
#include "table/name_cells.h"
#include "screen_test_support.h"
#include "screens/line_editor.h"
#include "screens/menu_layout.h"
#include "screens/selection_menu.h"

namespace {

using screentest::Click;
using screentest::Key;
using screentest::KeyFeeder;
using screentest::Seen;
using screentest::Step;
using screentest::StepFeeder;
using screentest::TextIn;
using screentest::Wheel;

const int kFrameColumn = 39;  // the default corner, 0-based
const int kFrameRow = 9;

class LongMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "long-menu-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    screentest::FreshPicker();
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  // The files, then the table as "l" with the mode letters given builds it.
  void Table(const std::vector<std::string>& names, const char* mode = "l") {
    for (const std::string& name : names) std::ofstream(folder_ + "/" + name) << "x";
    screentest::SetText(PickerOptions.ModeLetters, mode);
    ReadLongNameModes();
    ASSERT_EQ(BuildLongNameTable("*.*"), kRunGoesOn);
  }

  std::vector<Seen> Run(const std::vector<int>& keys) {
    KeyFeeder feeder(keys);
    KeyCode result = 0;
    EXPECT_EQ(RunMenu(result), kRunGoesOn);
    return feeder.seen();
  }

  std::string folder_;
  std::filesystem::path previous_;
};

TEST_F(LongMenu, TheColumnFitsTheLongestNameButNeverPassesColumnEighty) {
  const std::string fifty = std::string(46, 'w') + ".tex";
  Table({"short.tex", fifty});
  std::vector<Seen> seen = Run({kKeyEsc});
  // From column 40 there is room for 37 cells: the long name is cut, its
  // last cell the mark, and the frame's right edge is column 80.
  EXPECT_EQ(MenuLayout.NameWidth, 37);
  EXPECT_EQ(TextIn(seen[0].screen, kFrameColumn + 1, kFrameRow + 2, 39),
            " " + std::string(36, 'w') + static_cast<char>(kCutMarkCell) + " ");
  EXPECT_EQ(screentest::CharIn(seen[0].screen, 79, kFrameRow + 1), 0xB3);  // │
  EXPECT_EQ(TextIn(seen[0].screen, kFrameColumn + 1, kFrameRow + 1, 39),
            " short.tex" + std::string(29, ' '));
}

TEST_F(LongMenu, ShortNamesKeepTheWidthOfToday) {
  Table({"a.tex", "b.tex"}, "le");
  Run({kKeyEsc});
  EXPECT_EQ(MenuLayout.NameWidth, 8);
}

TEST_F(LongMenu, NamesAreDrawnThroughTheCodePage) {
  // café and Řeka in the code page; € and a stray byte are not there.
  Table({"caf\xC3\xA9.tex", "\xC5\x98" "eka.tex", "\xE2\x82\xAC" "uro.tex", "x\xFF.tex"});
  std::vector<Seen> seen = Run({kKeyEsc});
  const std::vector<std::string> rows = {
      std::string("caf\x82.tex"),
      std::string("x") + static_cast<char>(kPlaceholderCell) + ".tex  ",
      std::string("\x9E") + "eka.tex",
      std::string(1, static_cast<char>(kPlaceholderCell)) + "uro.tex",
  };
  for (size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(TextIn(seen[0].screen, kFrameColumn + 2, kFrameRow + 1 + static_cast<int>(r), 8),
              rows[r])
        << r;
  }
}

TEST_F(LongMenu, SearchIgnoresCaseBeyondAsciiAndTakesBlanksOnceBegun) {
  Table({"abc.tex", "caf\xC3\xA9 noir.tex", "caf\xC3\xA9.tex", "my notes.tex", "my thesis.tex"});
  // É typed is the code page's 0x90; é in the name is found by it.
  std::vector<Seen> seen = Run({'C', 'A', 'F', 0x90, ' ', kKeyEsc});
  EXPECT_EQ(seen[4].currentIndex, 2);  // café noir.tex comes first
  EXPECT_EQ(seen[5].currentIndex, 2);  // "café " goes on only there
  EXPECT_EQ(seen[5].prefix, "CAF\x90 ");

  seen = Run({' ', 'm', 'y', ' ', 't', kKeyEsc});
  EXPECT_EQ(seen[1].prefix, "");  // a blank begins nothing
  EXPECT_EQ(seen[5].currentIndex, 5);
}

TEST_F(LongMenu, ELetterHidesTheTextFromTheLastDot) {
  Table({"a.b.tex", "makefile"}, "le");
  std::vector<Seen> seen = Run({kKeyEsc});
  EXPECT_EQ(TextIn(seen[0].screen, kFrameColumn + 1, kFrameRow + 1, 10), " a.b      ");
  EXPECT_EQ(TextIn(seen[0].screen, kFrameColumn + 1, kFrameRow + 2, 10), " makefile ");
}

TEST_F(LongMenu, TheEditorEditsCellsAndGivesBackHostNames) {
  Table({"caf\xC3\xA9 au lait.tex", "zebra.tex"});
  PickerOptions.EditTop = 5;
  PickerOptions.EditLeft = 1;
  PickerOptions.EditWidth = 30;
  screentest::SetText(PickerOptions.InitialName, "caf\xC3\xA9");
  // /i shows through the code page; End keeps it, and a typed é (0x82) and
  // " x" follow.
  KeyFeeder feeder({kKeyEnd, 0x82, ' ', 'x', kKeyEnter});
  ASSERT_EQ(ChooseName(), kRunGoesOn);
  EXPECT_EQ(TextIn(feeder.seen()[0].screen, 0, 4, 4), "caf\x82");
  EXPECT_EQ(screentest::Str(ChosenName.Name), "caf\xC3\xA9\xC3\xA9 x");
  EXPECT_FALSE(ChosenName.FromTable);

  // From the editor's menu the entry comes as the directory spells it.
  screentest::FreshPicker();
  Table({});
  PickerOptions.EditTop = 5;
  PickerOptions.EditLeft = 1;
  KeyFeeder menu({kKeyDown, kKeyEnter});
  ASSERT_EQ(ChooseName(), kRunGoesOn);
  EXPECT_EQ(screentest::Str(ChosenName.Name), "caf\xC3\xA9 au lait.tex");
  EXPECT_TRUE(ChosenName.FromTable);
}

// More names than 16 bits count: "f00000.txt" to "f65538.txt", made once. A
// count just past 65 536 also shows a count cut to 16 bits (3 rows).
const int kManyNames = 65539;

std::string ManyName(int i) {
  char name[16];
  snprintf(name, sizeof name, "f%05d.txt", i);
  return name;
}

class LongMenuOfManyNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (std::filesystem::temp_directory_path() / "long-many-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    for (int i = 0; i < kManyNames; ++i) std::ofstream(folder_ + "/" + ManyName(i));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    screentest::FreshPicker();
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  // The table as "/m=l /i=initial" builds it, then the menu over it.
  std::vector<Seen> Run(const std::string& initial, std::vector<Step> steps) {
    screentest::SetText(PickerOptions.ModeLetters, "l");
    screentest::SetText(PickerOptions.InitialName, initial);
    ReadLongNameModes();
    EXPECT_EQ(BuildLongNameTable("*.txt"), kRunGoesOn);
    EXPECT_EQ(FileCount, kManyNames);
    StepFeeder feeder(std::move(steps));
    KeyCode result = 0;
    EXPECT_EQ(RunMenu(result), kRunGoesOn);
    return feeder.seen();
  }

  // The name shown on window row r (1-based) of a screen.
  static std::string RowName(const std::vector<uint8_t>& screen, int r) {
    return TextIn(screen, kFrameColumn + 2, kFrameRow + r, 10);
  }

  static std::string folder_;
  std::filesystem::path previous_;
};
std::string LongMenuOfManyNames::folder_;

TEST_F(LongMenuOfManyNames, KeysReachEveryEntry) {
  std::vector<Seen> seen = Run("", {Key(kKeyEnd), Key(kKeyUp), Key(kKeyPgUp), Key(kKeyHome),
                                    Key('f'), Key('6'), Key('5'), Key('5'), Key('3'), Key(kKeyEsc)});
  // Ten rows, not the three of a count cut to 16 bits.
  EXPECT_EQ(RowName(seen[0].screen, 10), "f00009.txt");
  EXPECT_EQ(seen[1].currentIndex, kManyNames);
  EXPECT_EQ(seen[1].currentRow, 10);
  EXPECT_EQ(RowName(seen[1].screen, 10), "f65538.txt");
  EXPECT_EQ(RowName(seen[1].screen, 1), "f65529.txt");
  EXPECT_EQ(seen[2].currentIndex, kManyNames - 1);
  EXPECT_EQ(seen[3].currentIndex, kManyNames - 9);
  EXPECT_EQ(seen[4].currentIndex, 1);
  // The typed search finds f65530.txt, entry 65 531, and shows it.
  EXPECT_EQ(seen[9].currentIndex, 65531);
  EXPECT_EQ(RowName(seen[9].screen, seen[9].currentRow), "f65530.txt");
}

TEST_F(LongMenuOfManyNames, SlashIAndTheMouseReachEntriesPastSixteenBits) {
  testmachine::ConnectMouse();
  StartScreenInput();
  // /i opens the menu on f65533.txt, in the middle row; a click two rows
  // down makes f65535.txt current, the wheel moves two on from there.
  std::vector<Seen> seen =
      Run("F65533", {Click(kFrameColumn + 5, kFrameRow + 7), Wheel(2), Key(kKeyEsc)});
  EXPECT_EQ(seen[0].currentIndex, 65534);
  EXPECT_EQ(seen[0].currentRow, 5);
  EXPECT_EQ(RowName(seen[0].screen, 5), "f65533.txt");
  EXPECT_EQ(seen[1].currentIndex, 65536);
  EXPECT_EQ(RowName(seen[1].screen, seen[1].currentRow), "f65535.txt");
  EXPECT_EQ(seen[2].currentIndex, 65538);
  EXPECT_EQ(RowName(seen[2].screen, seen[2].currentRow), "f65537.txt");
}

// The editor shows a character the code page lacks as the placeholder, but
// a cell the person did not touch gives back the bytes /i gave it, also when
// other cells were typed or deleted: Enter on an untouched /i names the file
// /i named.
TEST_F(LongMenu, UntouchedCellsKeepTheBytesTheyWereGiven) {
  const std::string euro = "z\xE2\x82\xACz.txt";                    // z€z.txt
  const std::string polish = "\xC5\x82\xC3\xB3" "d\xC5\xBA.txt";      // łódź.txt
  const std::string cjk = "\xE6\x97\xA5\xE6\x9C\xAC.txt";            // 日本.txt
  const std::string invalid = "a\xFF\xC3(b";                        // no UTF-8
  const std::string combining = "e\xCC\x81.txt";                    // e and a combining acute
  struct Case {
    std::string initial;
    std::vector<int> keys;
    std::string chosen;
  };
  const std::vector<Case> cases = {
      {euro, {kKeyEnter}, euro},
      {polish, {kKeyEnter}, polish},
      {cjk, {kKeyEnter}, cjk},
      {invalid, {kKeyEnter}, invalid},
      {combining, {kKeyEnter}, combining},
      // Typed in front of, behind and between untouched cells.
      {euro, {kKeyHome, kKeyRight, kKeyRight, 'Q', kKeyEnter}, "z\xE2\x82\xACQz.txt"},
      {euro, {kKeyEnd, 0x82, kKeyEnter}, euro + "\xC3\xA9"},  // a typed é
      {cjk, {kKeyEnd, kKeyBackspace, kKeyBackspace, kKeyBackspace, 'm', 'd', kKeyEnter},
       "\xE6\x97\xA5\xE6\x9C\xAC.md"},
      {cjk, {kKeyHome, 'x', kKeyEnter}, "x" + cjk},
      // Deleted around and on them.
      {invalid, {kKeyHome, kKeyDel, kKeyEnter}, "\xFF\xC3(b"},
      {polish, {kKeyHome, kKeyRight, kKeyBackspace, kKeyEnter}, "\xC3\xB3" "d\xC5\xBA.txt"},
      {euro, {kKeyHome, kKeyRight, kKeyDel, kKeyEnter}, "zz.txt"},
      // Esc brings the initial bytes back after edits; typing first
      // replaces them.
      {euro, {kKeyEnd, kKeyBackspace, kKeyHome, kKeyDel, kKeyEsc, kKeyEnter}, euro},
      {euro, {'a', kKeyEnter}, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("initial [" + c.initial + "], key " + std::to_string(c.keys[0]) + " and " +
                 std::to_string(c.keys.size() - 1) + " more");
    screentest::FreshPicker();
    Table({});
    PickerOptions.EditTop = 5;
    PickerOptions.EditLeft = 1;
    PickerOptions.EditWidth = 30;
    screentest::SetText(PickerOptions.InitialName, c.initial);
    KeyFeeder feeder(c.keys);
    ASSERT_EQ(ChooseName(), kRunGoesOn);
    EXPECT_FALSE(ChosenName.FromTable);
    EXPECT_EQ(screentest::Str(ChosenName.Name), c.chosen);
  }
  // What the screen shows stays the code page's: € is the placeholder.
  screentest::FreshPicker();
  Table({});
  PickerOptions.EditTop = 5;
  PickerOptions.EditLeft = 1;
  screentest::SetText(PickerOptions.InitialName, euro);
  KeyFeeder feeder({kKeyEnter});
  ASSERT_EQ(ChooseName(), kRunGoesOn);
  EXPECT_EQ(TextIn(feeder.seen()[0].screen, 0, 4, 7),
            "z" + std::string(1, static_cast<char>(kPlaceholderCell)) + "z.txt");
}

}  // namespace
