// What the screen tests share: a fresh machine with a patterned screen, a
// file table filled straight from names, keys fed one at a time with the
// state seen before each, and the "everything as before" check.
#ifndef TESTS_PICKER_SCREENS_SCREEN_TEST_SUPPORT_H
#define TESTS_PICKER_SCREENS_SCREEN_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "table/file_table.h"
#include "settings/picker_options.h"
#include "platform/console.h"
#include "platform/process.h"
#include "screens/screen_input.h"
#include "screens/selection_menu.h"
#include "core/short_text.h"
#include "test_machine.h"

namespace screentest {

// Every cell different from its neighbours, so that a restore that is off
// by one cell or one row shows.
inline void PatternScreen() {
  for (uint8_t row = 0; row < 25; ++row) {
    for (uint8_t column = 0; column < 80; ++column) {
      testmachine::SetCell(column, row, static_cast<uint8_t>('a' + (row + column) % 26),
                           static_cast<uint8_t>(0x01 + (row * 3 + column) % 0x7E));
    }
  }
}

inline std::string Normalised(const std::string& base, const std::string& ext) {
  std::string entry = base + std::string(8 - base.size(), ' ') + (ext.empty() ? " " : ".") + ext;
  return entry + std::string(12 - entry.size(), ' ');
}

// n names name01.tex .. nameNN.tex, sorted as the table holds them.
inline std::vector<std::string> NumberedNames(int n) {
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) {
    std::string base = "name" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    names.push_back(Normalised(base, "tex"));
  }
  return names;
}

inline NameEntry gTableSlots[kFileTableSlots];

inline void FillTable(const std::vector<std::string>& entries, int16_t current = 1) {
  FileTable = gTableSlots;
  FileCount = static_cast<int16_t>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    gTableSlots[i].Assign(entries[i].data(), static_cast<uint16_t>(entries[i].size()));
  }
  CurrentIndex = current;
}

template <uint8_t kMax>
void SetText(ShortText<kMax>& text, const std::string& s) {
  text.Assign(s.data(), static_cast<uint16_t>(s.size()));
}

template <uint8_t kMax>
std::string Str(const ShortText<kMax>& text) {
  return std::string(text.Chars, text.Length);
}

// A fresh machine with the picker's defaults and the patterned screen; the
// cursor at (5, 3), the whole screen the window.
inline void FreshPicker() {
  testmachine::Reset();
  PatternScreen();
  testmachine::SetCursor(5, 3);
  SetDefaults();
  FrameCharsOfStyle(PickerOptions.FrameStyle, PickerOptions.FrameChars);
  StartConsole();
  // No mouse is plugged in: the screens read keys alone, as the main
  // sequence would find after a fresh start.
  StartScreenInput();
}

// Characters of screen row `row` from column `column`, `count` cells.
inline std::string Chars(uint8_t column, uint8_t row, uint8_t count) {
  return testmachine::ScreenRowText(row).substr(column, count);
}

// One attribute per cell of the run, as hex digits pairs "30 30 70 ...".
inline std::vector<uint8_t> Attrs(uint8_t column, uint8_t row, uint8_t count) {
  std::vector<uint8_t> attrs;
  for (uint8_t i = 0; i < count; ++i) {
    attrs.push_back(testmachine::Attr(static_cast<uint8_t>(column + i), row));
  }
  return attrs;
}

// What a screen must leave as it found it.
struct ConsoleState {
  std::vector<uint8_t> screen;
  uint8_t cursorColumn;
  uint8_t cursorRow;
  uint16_t topLeft;
  uint16_t bottomRight;
  uint8_t attribute;

  static ConsoleState Now() {
    return {testmachine::ScreenBytes(), testmachine::CursorCol(),
            testmachine::CursorRow(),   WindowTopLeft,
            WindowBottomRight,          TextAttribute};
  }
};

inline void ExpectSameConsole(const ConsoleState& before) {
  ConsoleState now = ConsoleState::Now();
  EXPECT_TRUE(now.screen == before.screen) << testmachine::ScreenText();
  EXPECT_EQ(now.cursorColumn, before.cursorColumn);
  EXPECT_EQ(now.cursorRow, before.cursorRow);
  EXPECT_EQ(now.topLeft, before.topLeft);
  EXPECT_EQ(now.bottomRight, before.bottomRight);
  EXPECT_EQ(now.attribute, before.attribute);
  EXPECT_EQ(testmachine::HeapBlocksOutstanding(), 0u);
  EXPECT_EQ(testmachine::HeapFreeMismatches(), 0u);
}

// What a test sees before each key is read.
struct Seen {
  std::vector<uint8_t> screen;
  bool cursorHidden;
  uint8_t cursorColumn;
  uint8_t cursorRow;
  TableIndex currentIndex;
  int16_t currentRow;
  std::string prefix;
  bool pointerShown;
};

// One thing the person does: a key (KeyCode form), or something done with
// the mouse.
struct Step {
  Step(int k, std::function<void()> m) : key(k), mouse(std::move(m)) {}
  int key;
  std::function<void()> mouse;
};
inline Step Key(int key) {
  return Step{key, nullptr};
}
inline Step Click(uint8_t column, uint8_t row) {  // 0-based screen cell
  return Step{0, [=] { testmachine::MouseClick(column, row); }};
}
inline Step Wheel(int notches) {
  return Step{0, [=] { testmachine::MouseWheel(notches); }};
}
inline Step RightClick(uint8_t column, uint8_t row) {
  return Step{0, [=] {
                testmachine::MouseMove(column, row);
                testmachine::MousePress(1);
                testmachine::MouseRelease(1);
              }};
}

// Feeds the steps one at a time: each time the program waits with no key
// scripted and nothing new from the mouse, what it shows is recorded and the
// next step done. seen[0] is the state before the first step; seen[k] the
// state after step k.
class StepFeeder {
 public:
  explicit StepFeeder(std::vector<Step> steps) : steps_(std::move(steps)) {
    testmachine::SetPollHook([this] { Next(); });
  }
  StepFeeder(const StepFeeder&) = delete;
  StepFeeder& operator=(const StepFeeder&) = delete;
  const std::vector<Seen>& seen() const { return seen_; }

 private:
  void Next() {
    if (testmachine::KeysLeft() > 0 || testmachine::MouseHasNews()) return;
    seen_.push_back({testmachine::ScreenBytes(), testmachine::CursorHidden(),
                     testmachine::CursorCol(), testmachine::CursorRow(), CurrentIndex, CurrentRow,
                     Str(SearchPrefix), testmachine::MousePointerShown()});
    if (next_ >= steps_.size()) return;
    const Step& step = steps_[next_++];
    if (step.mouse) {
      step.mouse();
    } else {
      testmachine::TypeKey(step.key);
    }
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::vector<Seen> seen_;
};

// Keys alone.
inline std::vector<Step> KeySteps(const std::vector<int>& keys) {
  std::vector<Step> steps;
  for (int key : keys) steps.push_back(Key(key));
  return steps;
}
class KeyFeeder : public StepFeeder {
 public:
  explicit KeyFeeder(const std::vector<int>& keys) : StepFeeder(KeySteps(keys)) {}
};

inline uint8_t CharIn(const std::vector<uint8_t>& screen, int column, int row) {
  return screen[static_cast<size_t>((row * 80 + column) * 2)];
}
inline uint8_t AttrIn(const std::vector<uint8_t>& screen, int column, int row) {
  return screen[static_cast<size_t>((row * 80 + column) * 2 + 1)];
}
inline std::string TextIn(const std::vector<uint8_t>& screen, int column, int row, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(CharIn(screen, column + i, row));
  return text;
}

}  // namespace screentest

#endif
