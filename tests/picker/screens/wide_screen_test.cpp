// The long-name forms on the host's own screen, the whole run from its
// parameters: names of several scripts as the person sees them at 80x25,
// 120x40 and 200x60, where the menu's frame stands and how many rows it
// takes, what a search typed in any script finds, the exact bytes the
// command line gets, the edit field of characters, a new screen size while a
// screen is open, and the DOS form that keeps 80x25 whatever the host's size.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chosen_name.h"
#include "main_sequence.h"
#include "picker_test_support.h"
#include "screen_test_support.h"
#include "screens/key_codes.h"
#include "screens/selection_menu.h"

namespace {

using pickertest::TempFolder;

// The names of the tables below, as the directory holds them.
const std::string kCafe = "caf\xC3\xA9.txt";
const std::string kLodz =
    "\xC5\x81\xC3\xB3"
    "d\xC5\xBA.txt";  // Łódź
const std::string kGreek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC.txt";
const std::string kRussian = "\xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9.txt";
const std::string kJapanese =
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB.txt";
const std::string kKorean = "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4.txt";  // 한국어
const std::string kDecomposed = "e\xCC\x81t\xC3\xA9.txt";                // e + U+0301, then té
const std::string kEmoji = "\xF0\x9F\x98\x80.txt";                       // 😀
const std::string kInvalid = "bad\xFF.txt";
const std::string kControl = "ctl\x01.txt";
const std::string kPlaceholder = "\xE2\x96\xA0";  // ■ as the screen shows it
const std::string kCutMark = "\xE2\x88\x99";      // ∙

// 100 cells: a double-width character on each side of where an 80-column
// screen cuts it (cells 37-38 and 62-63 of 100).
const std::string kLongName = std::string(37, 'a') + "\xE6\x97\xA5" + std::string(23, 'b') +
                              "\xE8\xAA\x9E" + std::string(32, 'c') + ".txt";

// What the person does, one step each time the program waits for a key.
struct Step {
  std::function<void()> act;
};
Step Key(int key) {
  return {[=] { testmachine::TypeKey(key); }};
}
Step Typed(const std::string& utf8) {
  return {[=] { testmachine::TypeUtf8(utf8); }};
}
Step Click(uint8_t column, uint8_t row) {
  return {[=] { testmachine::MouseClick(column, row); }};
}
Step Resize(uint8_t columns, uint8_t rows) {
  return {[=] { testmachine::ResizeHostScreen(columns, rows); }};
}

// The screen as the person sees it whenever the program waits.
struct Shown {
  std::vector<std::string> rows;  // ShownRowText of every row
  uint8_t columns;
  bool cursorHidden;
  uint8_t cursorColumn;
  uint8_t cursorRow;
  TableIndex current;
  std::string prefix;
};

class StepRunner {
 public:
  explicit StepRunner(std::vector<Step> steps) : steps_(std::move(steps)) {
    testmachine::SetPollHook([this] { Next(); });
  }
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  void Next() {
    if (testmachine::KeysLeft() > 0) return;
    Shown now;
    for (uint8_t r = 0; r < testmachine::ScreenRows(); ++r) {
      now.rows.push_back(testmachine::ShownRowText(r));
    }
    now.columns = testmachine::ScreenColumns();
    now.cursorHidden = testmachine::CursorHidden();
    now.cursorColumn = testmachine::CursorCol();
    now.cursorRow = testmachine::CursorRow();
    now.current = CurrentIndex;
    now.prefix = std::string(SearchPrefix.Chars, SearchPrefix.Length);
    shown_.push_back(now);
    if (next_ < steps_.size()) steps_[next_++].act();
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::vector<Shown> shown_;
};

// A whole run: the files, the host's size, the parameters and the steps.
struct RunResult {
  int code;
  std::string stdoutText;
  std::vector<Shown> shown;
  std::vector<std::string> after;  // the rows once the run ended
};
RunResult RunWith(const std::vector<std::string>& files, uint8_t columns, uint8_t rows,
                  const std::vector<std::string>& params, std::vector<Step> steps,
                  bool mouse = false) {
  TempFolder folder;
  folder.AddFiles(files);
  testmachine::Reset();
  if (mouse) testmachine::ConnectMouse();
  testmachine::SetHostScreenSize(columns, rows);
  testmachine::SetParams(params);
  StepRunner runner(std::move(steps));
  RunResult run;
  run.code = RunPicker();
  run.stdoutText = testmachine::Stdout();
  run.shown = runner.shown();
  for (uint8_t r = 0; r < testmachine::ScreenRows(); ++r) {
    run.after.push_back(testmachine::ShownRowText(r));
  }
  testmachine::SetPollHook(nullptr);
  return run;
}

std::string Blanks(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

// A screen row: blanks, then text of `cells` cells at 0-based column left,
// then blanks to the screen's width.
std::string RowOf(int left, const std::string& text, int cells, int columns) {
  return Blanks(left) + text + Blanks(columns - left - cells);
}

// The menu as it must stand: its frame's 0-based corner, the name column's
// width, and each row's name as shown with its cells.
struct ShownName {
  std::string text;
  int cells;
};
void ExpectMenu(const Shown& shown, int left, int top, int width,
                const std::vector<ShownName>& names) {
  const int columns = shown.columns;
  const std::string line = [&] {
    std::string s;
    for (int i = 0; i < width + 2; ++i) s += "\xE2\x94\x80";  // ─
    return s;
  }();
  const size_t first = static_cast<size_t>(top);
  const size_t bottom = first + names.size() + 1;
  ASSERT_GT(shown.rows.size(), bottom);
  EXPECT_EQ(shown.rows[first],
            RowOf(left, "\xE2\x94\x8C" + line + "\xE2\x94\x90", width + 4, columns));
  for (size_t r = 0; r < names.size(); ++r) {
    const ShownName& name = names[r];
    EXPECT_EQ(
        shown.rows[first + 1 + r],
        RowOf(left, "\xE2\x94\x82 " + name.text + Blanks(width - name.cells) + " \xE2\x94\x82",
              width + 4, columns))
        << "row " << r + 1;
  }
  EXPECT_EQ(shown.rows[bottom],
            RowOf(left, "\xE2\x94\x94" + line + "\xE2\x94\x98", width + 4, columns));
  // Nothing else on the screen: a write past a row's end would show here.
  for (size_t r = 0; r < shown.rows.size(); ++r) {
    if (r >= first && r <= bottom) continue;
    EXPECT_EQ(shown.rows[r], Blanks(columns)) << "row " << r;
  }
}

// The ten names of several scripts in the order the table holds them (byte
// order), each as its row shows it.
const std::vector<std::string> kScriptNames = {kCafe,   kLodz,       kGreek, kRussian, kJapanese,
                                               kKorean, kDecomposed, kEmoji, kInvalid, kControl};
const std::vector<ShownName> kScriptRows = {
    {"bad" + kPlaceholder + ".txt", 8},
    {"caf\xC3\xA9.txt", 8},
    {"ctl" + kPlaceholder + ".txt", 8},
    {kDecomposed, 7},  // é from e and its mark, in one cell
    {kLodz, 8},
    {kGreek, 12},
    {kRussian, 11},
    {kJapanese, 18},
    {kKorean, 10},
    {kEmoji, 6},
};

TEST(WideScreen, NamesOfAnyScriptAtEachSize) {
  struct Case {
    uint8_t columns, rows;
  };
  for (Case size : {Case{80, 25}, Case{120, 40}, Case{200, 60}}) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    RunResult run = RunWith(kScriptNames, size.columns, size.rows, {"*", "/m=l"}, {Key(kKeyEsc)});
    ASSERT_FALSE(run.shown.empty());
    EXPECT_EQ(run.shown[0].columns, size.columns);
    // The widest name, 日本語ファイル.txt, takes 18 cells; column 40 has room.
    ExpectMenu(run.shown[0], 39, 9, 18, kScriptRows);
    EXPECT_EQ(run.code, 1);
    // Esc leaves the screen as the run found it: the host screen's blanks.
    for (const std::string& row : run.after) EXPECT_EQ(row, Blanks(size.columns));
  }
}

// Characters that reorder a bidirectional terminal's row are controls: a
// name cannot make its extension look like another, and still comes out
// exact.
TEST(WideScreen, DirectionControlsShowAsThePlaceholder) {
  const std::string rightToLeftMark = "a\xE2\x80\x8F" "b.txt";             // U+200F
  const std::string overridden = "invoice\xE2\x80\xAE" "gpj.exe";         // U+202E
  const std::string isolated = "x\xE2\x81\xA7" "y\xE2\x81\xA9" ".txt";  // U+2067 .. U+2069
  RunResult run = RunWith({rightToLeftMark, overridden, isolated}, 80, 25, {"*", "/m=ur", "/c=[]"},
                          {Key(kKeyDown), Key(kKeyEnter)});
  ASSERT_FALSE(run.shown.empty());
  ExpectMenu(run.shown[0], 39, 9, 15,
             {{"a" + kPlaceholder + "b.txt", 7},
              {"invoice" + kPlaceholder + "gpj.exe", 15},
              {"x" + kPlaceholder + "y" + kPlaceholder + ".txt", 8}});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.stdoutText.substr(0, overridden.size()), overridden);
}

TEST(WideScreen, ALongNameMovesTheMenuAndIsCutOnlyWhereTheScreenIsTooNarrow) {
  struct Case {
    uint8_t columns, rows;
    int left;  // the frame's 0-based corner
    int width;
    std::string shown;
  };
  const std::vector<Case> cases = {
      // 76 cells: 37 before the cut (日 would straddle it, a blank instead),
      // the mark, 37 after it (語 straddles their start, a blank instead).
      {80, 25, 0, 76, std::string(37, 'a') + " " + kCutMark + " " + std::string(32, 'c') + ".txt"},
      {120, 40, 16, 100, kLongName},
      {200, 60, 39, 100, kLongName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    RunResult run = RunWith({kLongName, "a.txt"}, c.columns, c.rows, {"*", "/m=u"},
                            {Key(kKeyDown), Key(kKeyEnter)});
    ASSERT_FALSE(run.shown.empty());
    ExpectMenu(run.shown[0], c.left, 9, c.width, {{"a.txt", 5}, {c.shown, c.width}});
    // The cut name is chosen whole.
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(screentest::Str(ChosenName.Name), kLongName);
  }
}

TEST(WideScreen, RowsFillTheScreenBelowTheTopUnlessGiven) {
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) names.push_back("n" + std::to_string(1000 + i) + ".txt");
  struct Case {
    uint8_t columns, rows;
    std::vector<std::string> params;
    int left, top, rowCount;  // the frame's 0-based corner, window rows
  };
  const std::vector<Case> cases = {
      {80, 25, {"*", "/m=l"}, 39, 9, 14},
      {120, 40, {"*", "/m=l"}, 39, 9, 29},
      {200, 60, {"*", "/m=l"}, 39, 9, 49},
      {255, 128, {"*", "/m=l"}, 39, 9, 117},
      {200, 60, {"*", "/m=l", "/p=40;10;20"}, 39, 9, 20},
      // Given rows are cut to what fits below the top.
      {80, 25, {"*", "/m=l", "/p=40;10;30"}, 39, 9, 14},
      {200, 60, {"*", "/m=l", "/p=1;1"}, 0, 0, 58},
      // A top row or column past the screen moves in: the frame's far side
      // on the screen's last row or column.
      {40, 12, {"*", "/m=l", "/p=35;11"}, 24, 0, 10},
      {40, 12, {"*", "/m=l", "/p=60;30;4"}, 24, 6, 4},
      {80, 25, {"*", "/m=l", "/p=-5;-5;3"}, 0, 0, 3},
  };
  for (const Case& c : cases) {
    std::string what = std::to_string(c.columns) + "x" + std::to_string(c.rows);
    for (const std::string& p : c.params) what += " " + p;
    SCOPED_TRACE(what);
    RunResult run = RunWith(names, c.columns, c.rows, c.params, {Key(kKeyEnd), Key(kKeyEsc)});
    ASSERT_GE(run.shown.size(), 2u);
    std::vector<ShownName> first, last;
    for (int r = 0; r < c.rowCount; ++r) {
      first.push_back({names[static_cast<size_t>(r)], 9});
      last.push_back({names[names.size() - static_cast<size_t>(c.rowCount - r)], 9});
    }
    ExpectMenu(run.shown[0], c.left, c.top, 12, first);
    ExpectMenu(run.shown[1], c.left, c.top, 12, last);
  }
}

TEST(WideScreen, SearchTakesKeysOfAnyScriptWithCaseFolded) {
  const std::vector<std::string> names = {"\xC3\xA9t\xC3\xA9.txt",         // été
                                          "\xD0\xB4\xD0\xBE\xD0\xBC.txt",  // дом
                                          kLodz,
                                          kGreek,
                                          kJapanese,
                                          kDecomposed,
                                          "zebra.txt"};
  struct Case {
    const char* what;
    std::vector<std::string> typed;  // one key each
    std::string current;             // the name then current
    std::string prefix;
    int cursorCells;  // the cursor's cells from the name's first
  };
  const std::vector<Case> cases = {
      {"É finds é", {"\xC3\x89"}, "\xC3\xA9t\xC3\xA9.txt", "\xC3\x89", 0},
      {"Д finds д",
       {"\xD0\x94", "\xD0\x9E"},
       "\xD0\xB4\xD0\xBE\xD0\xBC.txt",
       "\xD0\x94\xD0\x9E",
       1},
      {"ł finds Ł", {"\xC5\x82", "\xC3\x93"}, kLodz, "\xC5\x82\xC3\x93", 1},
      {"ε finds Ε, Λ finds λ", {"\xCE\xB5", "\xCE\x9B"}, kGreek, "\xCE\xB5\xCE\x9B", 1},
      {"the cursor counts cells",
       {"\xE6\x97\xA5", "\xE6\x9C\xAC"},
       kJapanese,
       "\xE6\x97\xA5\xE6\x9C\xAC",
       2},
      // No normalisation: e and its mark are two characters, é is one.
      {"a decomposed name is found by its characters",
       {"e", "\xCC\x81", "t"},
       kDecomposed,
       "e\xCC\x81t",
       1},
      {"a key that matches nothing changes nothing",
       {"\xD0\xB4", "x"},
       "\xD0\xB4\xD0\xBE\xD0\xBC.txt",
       "\xD0\xB4",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Step> steps;
    for (const std::string& key : c.typed) steps.push_back(Typed(key));
    steps.push_back(Key(kKeyEnter));
    RunResult run = RunWith(names, 120, 40, {"*", "/m=ur", "/c=[]"}, std::move(steps));
    ASSERT_EQ(run.shown.size(), c.typed.size() + 1);
    const Shown& last = run.shown.back();
    EXPECT_EQ(last.prefix, c.prefix);
    EXPECT_EQ(screentest::Str(ChosenName.Name), c.current);
    // The cursor stands under the last typed character, on the current row.
    EXPECT_FALSE(last.cursorHidden);
    EXPECT_EQ(last.cursorColumn, 39 + 2 + c.cursorCells);
    EXPECT_EQ(last.cursorRow, 9 + last.current);
  }
  // Precomposed é does not find e and its mark; Backspace takes the last
  // character, all its bytes, away.
  RunResult run =
      RunWith(names, 80, 25, {"*", "/m=l"},
              {Typed("e"), Typed("\xC3\xA9"), Typed("\xCC\x81"), Key(kKeyBackspace), Key(kKeyEsc)});
  ASSERT_EQ(run.shown.size(), 5u);
  EXPECT_EQ(run.shown[2].prefix, "e");
  EXPECT_EQ(run.shown[3].prefix, "e\xCC\x81");
  EXPECT_EQ(run.shown[4].prefix, "e");
}

// /i names the entry the menu opens on with the same folding as the search:
// a name of another script, typed in capitals, is found.
TEST(WideScreen, TheInitialNameFindsItsEntryWithCaseFolded) {
  const std::vector<std::string> names = {"alpha.txt", "\xD0\xB4\xD0\xBE\xD0\xBC.txt", "zebra.txt"};
  RunResult run = RunWith(names, 80, 25, {"*", "/m=ur", "/i=\xD0\x94\xD0\x9E\xD0\x9C", "/c=[]"},
                          {Key(kKeyEnter)});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(screentest::Str(ChosenName.Name), "\xD0\xB4\xD0\xBE\xD0\xBC.txt");
}

TEST(WideScreen, TheCommandLineGetsTheNamesExactBytes) {
  for (const std::string& name : {kInvalid, kControl, kDecomposed, kJapanese, kEmoji}) {
    SCOPED_TRACE(name);
    RunResult run = RunWith({name}, 80, 25, {"*", "/m=ur", "/c=[]"}, {Key(kKeyEnter)});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.stdoutText.substr(0, name.size()), name);
  }
}

TEST(WideScreen, TheEditFieldEditsCharacters) {
  const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC";  // 日本
  struct Case {
    const char* what;
    std::string initial;
    std::vector<Step> steps;  // Enter follows
    std::string field;        // the field's cells before Enter
    int cursorCells;
    std::string chosen;
  };
  const std::vector<Case> cases = {
      {"untouched, the exact bytes",
       "x\xFF" + nihon + ".txt",
       {},
       "x" + kPlaceholder + nihon + ".txt" + Blanks(2),
       0,
       "x\xFF" + nihon + ".txt"},
      {"Right passes a double-width character whole",
       nihon + ".txt",
       {Key(kKeyRight), Key(kKeyRight)},
       nihon + ".txt" + Blanks(4),
       4,
       nihon + ".txt"},
      {"Del takes a double-width character",
       nihon + ".txt",
       {Key(kKeyHome), Key(kKeyDel)},
       "\xE6\x9C\xAC.txt" + Blanks(6),
       0,
       "\xE6\x9C\xAC.txt"},
      {"Backspace takes a character with its mark",
       "ae\xCC\x81z",
       {Key(kKeyEnd), Key(kKeyLeft), Key(kKeyBackspace)},
       "az" + Blanks(10),
       1,
       "az"},
      {"typed in any script, before untouched bytes",
       "\xFF.txt",
       {Key(kKeyHome), Typed("\xD0\x96"), Typed("\xE8\xAA\x9E")},
       "\xD0\x96\xE8\xAA\x9E" + kPlaceholder + ".txt" + Blanks(4),
       3,
       "\xD0\x96\xE8\xAA\x9E\xFF.txt"},
      // A glyph holds a character and three marks: the rest are not shown,
      // but an untouched character still gives back all its bytes.
      {"marks past what a cell holds",
       "a\xCC\x81\xCC\x82\xCC\x83\xCC\x84\xCC\x85",
       {Key(kKeyEnd), Typed("b")},
       "a\xCC\x81\xCC\x82\xCC\x83"
       "b" +
           Blanks(10),
       2,
       "a\xCC\x81\xCC\x82\xCC\x83\xCC\x84\xCC\x85"
       "b"},
      {"a typed mark joins the character before it",
       "",
       {Typed("e"), Typed("\xCC\x81")},
       "e\xCC\x81" + Blanks(11),
       1,
       "e\xCC\x81"},
      // 11 of 12 cells taken: a double-width character has no room, a
      // narrow one has.
      {"no room for half a character",
       std::string(11, 'x'),
       {Key(kKeyEnd), Typed("\xE6\x97\xA5"), Typed("y")},
       std::string(11, 'x') + "y",
       11,
       std::string(11, 'x') + "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Step> steps = c.steps;
    steps.push_back(Key(kKeyEnter));
    // /e=5;3 with the width of today, 12 cells, and no label.
    RunResult run = RunWith({}, 120, 40, {"*", "/m=ur", "/e=5;3", "/i=" + c.initial, "/c=[]"},
                            std::move(steps));
    ASSERT_FALSE(run.shown.empty());
    const Shown& before = run.shown.back();
    EXPECT_EQ(before.rows[2], RowOf(4, c.field, 12, 120));
    EXPECT_EQ(before.cursorColumn, 4 + c.cursorCells);
    EXPECT_EQ(before.cursorRow, 2);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.stdoutText.substr(0, c.chosen.size()), c.chosen);
  }
}

TEST(WideScreen, AClickOnEitherHalfOfAWideCharacterPutsTheCursorOnIt) {
  const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC.txt";  // 日本.txt at cells 4..11
  for (uint8_t column : {uint8_t{6}, uint8_t{7}}) {
    SCOPED_TRACE(column);
    RunResult run = RunWith({}, 80, 25, {"*", "/m=ur", "/e=5;3", "/i=" + nihon, "/c=[]"},
                            {Click(column, 2), Key(kKeyDel), Key(kKeyEnter)}, true);
    ASSERT_EQ(run.shown.size(), 3u);
    EXPECT_EQ(run.shown[1].cursorColumn, 6);
    EXPECT_EQ(run.shown[2].rows[2], RowOf(4, "\xE6\x97\xA5.txt" + Blanks(6), 12, 80));
    EXPECT_EQ(run.stdoutText.substr(0, 7), "\xE6\x97\xA5.txt");
  }
}

TEST(WideScreen, AnEditFieldPastTheScreenMovesIn) {
  struct Case {
    uint8_t columns, rows;
    std::string option;
    int left, top, width;  // the field's 0-based cell and width
  };
  const std::vector<Case> cases = {
      {80, 25, "/e=75;30;20", 60, 24, 20},
      {40, 12, "/e=1;5;60", 0, 4, 40},
      {200, 60, "/e=150;50;60", 140, 49, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    RunResult run = RunWith({}, c.columns, c.rows, {"*", "/m=l", c.option, "/i=\xE6\x97\xA5"},
                            {Key(kKeyEnter)});
    ASSERT_FALSE(run.shown.empty());
    const Shown& shown = run.shown[0];
    for (int r = 0; r < c.rows; ++r) {
      std::string expected =
          r == c.top ? RowOf(c.left, "\xE6\x97\xA5" + Blanks(c.width - 2), c.width, c.columns)
                     : Blanks(c.columns);
      EXPECT_EQ(shown.rows[static_cast<size_t>(r)], expected) << "row " << r;
    }
  }
}

TEST(WideScreen, ANewSizeLaysTheOpenMenuOutAgain) {
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) names.push_back("n" + std::to_string(1000 + i) + ".txt");
  auto Rows = [&](int first, int count) {
    std::vector<ShownName> shown;
    for (int r = 0; r < count; ++r) shown.push_back({names[static_cast<size_t>(first + r)], 9});
    return shown;
  };
  // n1020 is found by typing "n102"; the screen grows, then shrinks to the
  // least, then the search goes on; grown again, a page is the new height.
  RunResult run =
      RunWith(names, 80, 25, {"*", "/m=l"},
              {Typed("n"), Typed("1"), Typed("0"), Typed("2"), Resize(120, 40), Resize(40, 12),
               Typed("5"), Resize(120, 40), Key(kKeyPgDn), Key(kKeyEsc)});
  ASSERT_EQ(run.shown.size(), 10u);
  // 14 rows at 80x25, the current entry in the middle row.
  ExpectMenu(run.shown[4], 39, 9, 12, Rows(14, 14));
  EXPECT_EQ(run.shown[4].current, 21);
  // 29 rows at 120x40; the entry and the prefix stay.
  EXPECT_EQ(run.shown[5].columns, 120);
  ExpectMenu(run.shown[5], 39, 9, 12, Rows(6, 29));
  EXPECT_EQ(run.shown[5].current, 21);
  EXPECT_EQ(run.shown[5].prefix, "n102");
  EXPECT_EQ(run.shown[5].cursorColumn, 39 + 2 + 3);
  EXPECT_EQ(run.shown[5].cursorRow, 9 + 1 + 14);
  // At 40x12 the frame moves in to fit 12 cells at column 40's right.
  EXPECT_EQ(run.shown[6].columns, 40);
  ExpectMenu(run.shown[6], 24, 9, 12, Rows(20, 1));
  EXPECT_EQ(run.shown[6].current, 21);
  EXPECT_EQ(run.shown[6].prefix, "n102");
  EXPECT_EQ(run.shown[7].current, 26);
  EXPECT_EQ(run.shown[7].prefix, "n1025");
  // Entry 26 in row 15 of 29: PgDn goes to the last row, 14 entries on.
  ExpectMenu(run.shown[8], 39, 9, 12, Rows(11, 29));
  EXPECT_EQ(run.shown[9].current, 40);
  for (const std::string& row : run.after) EXPECT_EQ(row, Blanks(120));
}

TEST(WideScreen, ANewSizePlacesTheFieldAndTheNoFileBoxAgain) {
  // The field at /e=60;20: on the screen at 120x40, moved in at 40x12.
  RunResult edit = RunWith({}, 120, 40, {"*", "/m=l", "/e=60;20;10", "/i=ab"},
                           {Resize(40, 12), Key(kKeyEnd), Typed("\xE6\x97\xA5"), Key(kKeyEnter)});
  ASSERT_EQ(edit.shown.size(), 4u);
  EXPECT_EQ(edit.shown[0].rows[19], RowOf(59, "ab" + Blanks(8), 10, 120));
  for (int r = 0; r < 12; ++r) {
    EXPECT_EQ(edit.shown[1].rows[static_cast<size_t>(r)],
              r == 11 ? RowOf(30, "ab" + Blanks(8), 10, 40) : Blanks(40))
        << "row " << r;
  }
  EXPECT_EQ(edit.shown[3].rows[11], RowOf(30, "ab\xE6\x97\xA5" + Blanks(6), 10, 40));
  EXPECT_EQ(edit.code, 0);

  // A new size seen while the menu opened from the field was open: the
  // menu follows it, and the field stands at its new place once back.
  RunResult fromMenu = RunWith({"a.txt", "b.txt"}, 120, 40, {"*", "/m=l", "/e=60;20;10", "/i=ab"},
                               {Key(kKeyDown), Resize(40, 12), Key(kKeyEsc), Key(kKeyEnter)});
  ASSERT_EQ(fromMenu.shown.size(), 4u);
  ExpectMenu(fromMenu.shown[2], 24, 9, 12, {{"a.txt", 5}});
  for (int r = 0; r < 12; ++r) {
    EXPECT_EQ(fromMenu.shown[3].rows[static_cast<size_t>(r)],
              r == 11 ? RowOf(30, "ab" + Blanks(8), 10, 40) : Blanks(40))
        << "row " << r;
  }

  // The no-file box at its default place, its mask in glyphs; moved in at
  // 40x12, its 29 columns ending on the screen's last; a key closes it.
  const std::string message =
      "\xE2\x95\x91 Ne\x6E\xC3\xAD \xC5\xBE\xC3\xA1"
      "dn\xC3\xBD soubor  "
      "\xE6\x97\xA5\xE6\x9C\xAC*  \xE2\x95\x91";  // ║ Není žádný soubor  日本*  ║
  RunResult box =
      RunWith({}, 80, 25, {"\xE6\x97\xA5\xE6\x9C\xAC*", "/m=l"}, {Resize(40, 12), Key(kKeyEsc)});
  ASSERT_EQ(box.shown.size(), 2u);
  EXPECT_EQ(box.shown[0].rows[10], RowOf(39, message, 29, 80));
  EXPECT_EQ(box.shown[1].rows[10], RowOf(11, message, 29, 40));
  EXPECT_EQ(box.code, 1);
  for (const std::string& row : box.after) EXPECT_EQ(row, Blanks(40));
}

TEST(WideScreen, TheDosFormKeeps80x25WhateverTheHostsSize) {
  RunResult run =
      RunWith({"alpha.tex", "beta.tex"}, 200, 60, {"*.tex"}, {Key(kKeyDown), Key(kKeyEsc)});
  ASSERT_EQ(run.shown.size(), 2u);
  EXPECT_EQ(run.shown[0].columns, 80);
  EXPECT_EQ(run.shown[0].rows.size(), 25u);
  EXPECT_FALSE(HostScreenInUse());
  // The 8.3 entries at the default place, as ever.
  EXPECT_EQ(run.shown[1].rows[10].substr(39),
            "\xE2\x94\x82 alpha   .tex \xE2\x94\x82" + Blanks(25));
}

}  // namespace
