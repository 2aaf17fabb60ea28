// The menu over long names: where it stands and how wide its name column is
// on the 80 columns, the middle cut of a name that cannot fit, names shown
// through the screen's code page, the search that ignores case beyond ASCII,
// and "e" hiding the last extension.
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
#include "settings/command_line.h"
#include "table/name_table.h"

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

// A name of n cells: "<tag>" and w's, then ".tex".
std::string NameOfCells(const std::string& tag, int n) {
  return tag + std::string(static_cast<size_t>(n) - tag.size() - 4, 'w') + ".tex";
}
// A name cut to head cells, the mark and tail cells, as the row shows it.
std::string CutName(const std::string& name, size_t head, size_t tail) {
  return name.substr(0, head) + static_cast<char>(kCutMarkCell) + name.substr(name.size() - tail);
}

TEST_F(LongMenu, TheMenuMovesLeftForTheLongestNameAndCutsOnlyWhatCannotFit) {
  const std::string e8 = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  struct Case {
    const char* what;
    std::string name;     // listed with "a.tex"
    const char* option;   // a /p, or nullptr
    const char* mode;
    int left;             // the frame's corner, 1-based column
    int width;            // cells of the name column
    std::string shown;    // the name's cells on its row
  };
  const std::string n37 = NameOfCells("n37", 37), n38 = NameOfCells("n38", 38);
  const std::string n60 = NameOfCells("n60", 60), n76 = NameOfCells("n76", 76);
  const std::string n77 = NameOfCells("n77", 77), n120 = NameOfCells("n120", 120);
  const std::string n50 = NameOfCells("n50", 50);
  const std::vector<Case> cases = {
      {"short names keep column 40 and the least width", "b.tex", nullptr, "l", 40, 12,
       "b.tex       "},
      {"a name that fits from column 40", n37, nullptr, "l", 40, 37, n37},
      {"one cell more moves the menu one column", n38, nullptr, "l", 39, 38, n38},
      {"a longer name moves it further", n60, nullptr, "l", 17, 60, n60},
      {"the widest whole name stands at column 1", n76, nullptr, "l", 1, 76, n76},
      {"one more is cut in its middle", n77, nullptr, "l", 1, 76, CutName(n77, 38, 37)},
      {"a far longer one keeps its start and its extension", n120, nullptr, "u", 1, 76,
       CutName(n120, 38, 37)},
      // Eight é: 16 bytes but 8 cells, so the menu moves by cells.
      {"cells, not bytes, place the menu", "x" + e8 + std::string(36, 'w') + ".tex", nullptr,
       "l", 28, 49, "x" + std::string(8, '\x82') + std::string(36, 'w') + ".tex"},
      // Under "e" the extension is not shown and takes no room.
      {"e measures the name without its extension", n38, nullptr, "le", 40, 34,
       n38.substr(0, 34)},
      // The person's column stands: the name is cut to the room left.
      {"/p keeps column 40", n50, "/p=40", "l", 40, 37, CutName(n50, 18, 18)},
      {"/p keeps column 10 and nothing is cut", n50, "/p=10;5", "l", 10, 50, n50},
      {"an empty /p places nothing", n50, "/p=", "l", 27, 50, n50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screentest::FreshPicker();
    for (const auto& file : std::filesystem::directory_iterator(folder_)) {
      std::filesystem::remove(file.path());
    }
    if (c.option != nullptr) {
      ShortText<255> option;
      screentest::SetText(option, c.option);
      ASSERT_EQ(ParseOption(option), kRunGoesOn);
    }
    Table({"a.tex", c.name}, c.mode);
    std::vector<Seen> seen = Run({kKeyEsc});
    EXPECT_EQ(MenuLayout.NameWidth, c.width);
    const int corner = c.left - 1;
    const int row = PickerOptions.MenuTop - 1;
    EXPECT_EQ(screentest::CharIn(seen[0].screen, corner, row), 0xDA);  // ┌
    EXPECT_EQ(screentest::CharIn(seen[0].screen, corner + c.width + 3, row), 0xBF);  // ┐
    if (corner > 0) {
      EXPECT_NE(screentest::CharIn(seen[0].screen, corner - 1, row), 0xDA);
    }
    std::string first = std::string(c.mode).find('e') != std::string::npos ? "a" : "a.tex";
    EXPECT_EQ(TextIn(seen[0].screen, corner, row + 1, c.width + 4),
              "\xB3 " + first + std::string(static_cast<size_t>(c.width) - first.size(), ' ') +
                  " \xB3");
    EXPECT_EQ(TextIn(seen[0].screen, corner, row + 2, c.width + 4), "\xB3 " + c.shown + " \xB3");
  }
}

TEST_F(LongMenu, ACutNameIsSearchedClickedAndChosenWhole) {
  const std::string name = NameOfCells("report of the project number 150 ", 100);
  Table({"a.tex", name, "z.tex"});
  testmachine::ConnectMouse();
  StartScreenInput();
  // The menu stands at column 1; 40 typed characters run past the 38 before
  // the mark, so the cursor waits on the mark.
  std::vector<Step> steps;
  for (char c : name.substr(0, 40)) steps.push_back(Key(c));
  steps.push_back(Click(5, kFrameRow + 1));  // a.tex, in the moved frame
  steps.push_back(Click(70, kFrameRow + 2));
  steps.push_back(Click(70, kFrameRow + 2));
  StepFeeder feeder(std::move(steps));
  KeyCode result = 0;
  ASSERT_EQ(RunMenu(result), kRunGoesOn);
  const std::vector<Seen>& seen = feeder.seen();
  EXPECT_EQ(TextIn(seen[0].screen, 0, kFrameRow + 2, 80),
            "\xB3 " + CutName(name, 38, 37) + " \xB3");
  EXPECT_EQ(seen[40].currentIndex, 2);
  EXPECT_EQ(seen[40].prefix, name.substr(0, 40));
  EXPECT_EQ(seen[40].cursorColumn, 1 + 1 + 38);
  EXPECT_EQ(seen[41].currentIndex, 1);
  EXPECT_EQ(seen[42].currentIndex, 2);
  EXPECT_EQ(result, kKeyEnter);
  ShortText<255> chosen;
  NameOfEntry(CurrentIndex, chosen);
  EXPECT_EQ(screentest::Str(chosen), name);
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
  // É typed is the code page's 0x90; é in the name is found by it. The
  // prefix holds the typed characters in UTF-8.
  std::vector<Seen> seen = Run({'C', 'A', 'F', 0x90, ' ', kKeyEsc});
  EXPECT_EQ(seen[4].currentIndex, 2);  // café noir.tex comes first
  EXPECT_EQ(seen[5].currentIndex, 2);  // "café " goes on only there
  EXPECT_EQ(seen[5].prefix, "CAF\xC3\x89 ");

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

  // The table as "/m=l /i=initial /p=40;10;10" builds it, then the menu
  // over it: ten rows, where the table would fill the screen's height.
  std::vector<Seen> Run(const std::string& initial, std::vector<Step> steps) {
    ShortText<255> rows;
    screentest::SetText(rows, "/p=40;10;10");
    EXPECT_EQ(ParseOption(rows), kRunGoesOn);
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
