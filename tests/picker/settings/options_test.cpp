// The command line: the mask, the five options, their numbers and the error
// lines, run in-process on the test machine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/run_status.h"
#include "chosen_name.h"
#include "settings/command_line.h"
#include "settings/picker_options.h"
#include "picker_test_support.h"
#include "test_machine.h"

namespace {

using pickertest::Str;

const PickerOptionsRecord& S() {
  return PickerOptions;
}

struct OptionCase {
  std::vector<std::string> params;
  RunStatus status;
  std::string output;  // what standard output holds afterwards
  std::function<void()> check;
};

void RunCases(const std::vector<OptionCase>& cases) {
  for (const OptionCase& c : cases) {
    std::string where;
    for (const std::string& p : c.params) where += " [" + p + "]";
    SCOPED_TRACE("params:" + where);
    testmachine::Reset();
    testmachine::SetParams(c.params);
    SetDefaults();
    EXPECT_EQ(ParseCommandLine(), c.status);
    EXPECT_EQ(testmachine::Stdout(), c.output);
    if (c.check) c.check();
  }
}

const RunStatus kOk = kRunGoesOn;
const RunStatus kEnds = kRunEndsWithMessage;

TEST(PickerOptions, DefaultsWithOnlyAMask) {
  RunCases({{{"*.tex"}, kOk, "", [] {
               EXPECT_EQ(Str(S().FileMask), "*.tex");
               EXPECT_EQ(Str(S().InitialName), "");
               EXPECT_EQ(Str(S().ModeLetters), "NE");
               EXPECT_EQ(Str(S().CommandTemplate), "");
               EXPECT_EQ(Str(ChosenName.Name), "");
               EXPECT_EQ(S().TitleAttr, 0x70);
               EXPECT_EQ(S().FrameAttr, 0x70);
               EXPECT_EQ(S().ItemAttr, 0x70);
               EXPECT_EQ(S().CurrentAttr, 0x30);
               EXPECT_EQ(S().EditAttr, 0x1E);
               EXPECT_EQ(S().MessageAttr, 0x4E);
               EXPECT_EQ(std::string(S().FrameChars, 8), "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9");
               EXPECT_EQ(S().MenuTop, 10);
               EXPECT_EQ(S().MenuLeft, 40);
               EXPECT_EQ(S().NameWidth, 12);
               EXPECT_EQ(S().FrameStyle, 1);
               EXPECT_EQ(S().EditTop, 0);
               EXPECT_EQ(S().EditLeft, 0);
               EXPECT_EQ(S().EditWidth, 12);
               EXPECT_EQ(Str(S().EditTitle), "");
               EXPECT_EQ(S().MenuRows, 10);
             }}});
}

TEST(PickerOptions, PrefixFormsLetterCaseAndTheMask) {
  auto left5 = [] { EXPECT_EQ(S().MenuLeft, 5); };
  RunCases({
      // Parameter 1 is always the mask.
      {{"/p=1"},
       kOk,
       "",
       [] {
         EXPECT_EQ(Str(S().FileMask), "/p=1");
         EXPECT_EQ(S().MenuLeft, 40);
       }},
      {{"*.*", "/P=5"}, kOk, "", left5},
      {{"*.*", "-p=5"}, kOk, "", left5},
      {{"*.*", "p=5"}, kOk, "", left5},
      // Only one prefix character goes.
      {{"*.*", "//p=5"}, kEnds, "Missing =\r\n", nullptr},
      // An empty parameter does nothing.
      {{"*.*", "", "/p=5"}, kOk, "", left5},
      {{std::string(100, 'm')},
       kOk,
       "",
       [] { EXPECT_EQ(Str(S().FileMask), std::string(79, 'm')); }},
  });
}

TEST(PickerOptions, MalformedAndUnknownOptions) {
  RunCases({
      {{"*.*", "/p5"}, kEnds, "Missing =\r\n", nullptr},
      {{"*.*", "/"}, kEnds, "Missing =\r\n", nullptr},
      {{"*.*", "-"}, kEnds, "Missing =\r\n", nullptr},
      {{"*.*", "p"}, kEnds, "Missing =\r\n", nullptr},
      // The "=" test comes before the letter test.
      {{"*.*", "/x5"}, kEnds, "Missing =\r\n", nullptr},
      {{"*.*", "/x=1"}, kEnds, "Unrecognized Parm x\r\n", nullptr},
      {{"*.*", "/X=1"}, kEnds, "Unrecognized Parm x\r\n", nullptr},
      {{"*.*", "==1"}, kEnds, "Unrecognized Parm =\r\n", nullptr},
      // Options before the failing one are applied; the rest are not read.
      {{"*.*", "/p=7", "/q=1", "/p=8"},
       kEnds,
       "Unrecognized Parm q\r\n",
       [] { EXPECT_EQ(S().MenuLeft, 7); }},
  });
}

TEST(PickerOptions, TextOptionsAreCutToTheirFields) {
  RunCases({
      // /i is kept whole; the 8.3 table takes its first 8 characters.
      {{"*.*", "/i=ABCDEFGHIJK"}, kOk, "", [] { EXPECT_EQ(Str(S().InitialName), "ABCDEFGHIJK"); }},
      {{"*.*", "/m=seXY"}, kOk, "", [] { EXPECT_EQ(Str(S().ModeLetters), "seXY"); }},
      {{"*.*", "/m=seXYZ"}, kOk, "", [] { EXPECT_EQ(Str(S().ModeLetters), "seXY"); }},
      {{"*.*", "/m="}, kOk, "", [] { EXPECT_EQ(Str(S().ModeLetters), ""); }},
      // The template keeps its "+" and brackets; they mean something later.
      {{"*.*", "/c=set+MAIN=[];x"},
       kOk,
       "",
       [] { EXPECT_EQ(Str(S().CommandTemplate), "set+MAIN=[];x"); }},
      // A parameter is read as a text of at most 255 characters, "/c="
      // included. (A DOS command tail holds at most 127.)
      {{"*.*", "/c=" + std::string(300, 'c')},
       kOk,
       "",
       [] { EXPECT_EQ(Str(S().CommandTemplate), std::string(252, 'c')); }},
      // Value after the first "=": later "=" belong to it.
      {{"*.*", "/i=a=b"}, kOk, "", [] { EXPECT_EQ(Str(S().InitialName), "a=b"); }},
  });
}

// One number through /p=; the result lands in MenuLeft.
struct NumberCase {
  std::string item;
  bool valid;
  int16_t value;
};

TEST(PickerOptions, NumbersDecimalAndHexWithSigns) {
  const NumberCase cases[] = {
      {"30", true, 30},
      {"$1E", true, 30},
      {"$1e", true, 30},
      {"-3", true, -3},
      {"+7", true, 7},
      {"-$10", true, -16},
      {"+$10", true, 16},
      {"0", true, 0},
      {"000000000000000000000012", true, 12},
      // The low 16 bits in two's complement.
      {"65535", true, -1},
      {"65536", true, 0},
      {"32768", true, -32768},
      {"2147483647", true, -1},
      {"-2147483647", true, 1},
      {"$FFFFFFFF", true, -1},
      {"$000000012345", true, 0x2345},
      {"-$FFFFFFFF", true, 1},
      // Out of range or no number at all.
      {"2147483648", false, 0},
      {"-2147483648", false, 0},
      {"99999999999", false, 0},
      {"$100000000", false, 0},
      {"$", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"-$", false, 0},
      {"$-1", false, 0},
      {"+-1", false, 0},
      {"1a", false, 0},
      {"$1G", false, 0},
      {"0x10", false, 0},
      {"x", false, 0},
      {"1.5", false, 0},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE("item: [" + c.item + "]");
    testmachine::Reset();
    testmachine::SetParams({"*.*", "/p=" + c.item});
    SetDefaults();
    RunStatus status = ParseCommandLine();
    if (c.valid) {
      EXPECT_EQ(status, kRunGoesOn);
      EXPECT_EQ(testmachine::Stdout(), "");
      EXPECT_EQ(S().MenuLeft, c.value);
    } else {
      EXPECT_EQ(status, kRunEndsWithMessage);
      EXPECT_EQ(testmachine::Stdout(), "Invalid number: " + c.item + "\r\n");
      EXPECT_EQ(S().MenuLeft, 40);
    }
  }
}

TEST(PickerOptions, NumberListsOfTheMenuOption) {
  RunCases({
      {{"*.*", "/p=1;2;3;4;$1F"},
       kOk,
       "",
       [] {
         EXPECT_EQ(S().MenuLeft, 1);
         EXPECT_EQ(S().MenuTop, 2);
         EXPECT_EQ(S().MenuRows, 3);
         EXPECT_EQ(S().FrameStyle, 4);
         EXPECT_EQ(S().FrameAttr, 0x1F);
         EXPECT_EQ(S().ItemAttr, 0x70);
       }},
      // Attributes keep the low byte.
      {{"*.*", "/p=1;2;3;4;300"}, kOk, "", [] { EXPECT_EQ(S().FrameAttr, 0x2C); }},
      {{"*.*", "/p=1;2;3;4;5;6;7;-1;junk"},
       kOk,
       "",
       [] {
         EXPECT_EQ(S().FrameAttr, 5);
         EXPECT_EQ(S().ItemAttr, 6);
         EXPECT_EQ(S().CurrentAttr, 7);
         EXPECT_EQ(S().MessageAttr, 0xFF);
       }},
      // Nothing after "=" sets nothing; a trailing ";" ends the list.
      {{"*.*", "/p="}, kOk, "", [] { EXPECT_EQ(S().MenuLeft, 40); }},
      {{"*.*", "/p=5;"},
       kOk,
       "",
       [] {
         EXPECT_EQ(S().MenuLeft, 5);
         EXPECT_EQ(S().MenuTop, 10);
       }},
      {{"*.*", "/p=1;x"}, kEnds, "Invalid number: x\r\n", [] { EXPECT_EQ(S().MenuLeft, 1); }},
      {{"*.*", "/p=;5"}, kEnds, "Invalid number: \r\n", [] { EXPECT_EQ(S().MenuLeft, 40); }},
      {{"*.*", "/p=5;;6"}, kEnds, "Invalid number: \r\n", [] { EXPECT_EQ(S().MenuLeft, 5); }},
      // A later option of the same letter wins for the items it names.
      {{"*.*", "/p=1;2;3", "/p=9"},
       kOk,
       "",
       [] {
         EXPECT_EQ(S().MenuLeft, 9);
         EXPECT_EQ(S().MenuTop, 2);
         EXPECT_EQ(S().MenuRows, 3);
       }},
  });
}

TEST(PickerOptions, FrameCharactersFollowTheLastStyle) {
  auto frame = [] { return std::string(S().FrameChars, 8); };
  RunCases({
      {{"*.*", "/p=1;2;3;2"},
       kOk,
       "",
       [&] { EXPECT_EQ(frame(), "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC"); }},
      {{"*.*", "/p=1;2;3;7"}, kOk, "", [&] { EXPECT_EQ(frame(), std::string(8, ' ')); }},
      {{"*.*", "/p=1;2;3;0"}, kOk, "", [&] { EXPECT_EQ(frame(), std::string(8, ' ')); }},
      {{"*.*", "/p=1;2;3;2", "/p=1;2;3;1"},
       kOk,
       "",
       [&] { EXPECT_EQ(frame(), "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9"); }},
  });
}

TEST(PickerOptions, EditorOptionAndItsTitle) {
  RunCases({
      {{"*.*", "/e=5;20;30;$1F;Name:+"},
       kOk,
       "",
       [] {
         EXPECT_EQ(S().EditLeft, 5);
         EXPECT_EQ(S().EditTop, 20);
         EXPECT_EQ(S().EditWidth, 30);
         EXPECT_EQ(S().EditAttr, 0x1F);
         EXPECT_EQ(Str(S().EditTitle), "Name: ");
       }},
      // The title is the whole rest, further ";" included, "+" as blanks.
      {{"*.*", "/e=1;2;3;4;a;b"}, kOk, "", [] { EXPECT_EQ(Str(S().EditTitle), "a;b"); }},
      {{"*.*", "/e=1;2;3;4;+a+;b+"}, kOk, "", [] { EXPECT_EQ(Str(S().EditTitle), " a ;b "); }},
      {{"*.*", "/e=1;2;3;4;5"}, kOk, "", [] { EXPECT_EQ(Str(S().EditTitle), "5"); }},
      {{"*.*", "/e=1;2;3;300"}, kOk, "", [] { EXPECT_EQ(S().EditAttr, 0x2C); }},
      // A short list sets only its leading fields and no title.
      {{"*.*", "/e=1;2"},
       kOk,
       "",
       [] {
         EXPECT_EQ(S().EditLeft, 1);
         EXPECT_EQ(S().EditTop, 2);
         EXPECT_EQ(S().EditWidth, 12);
         EXPECT_EQ(S().EditAttr, 0x1E);
         EXPECT_EQ(Str(S().EditTitle), "");
       }},
      {{"*.*", "/e=1;2;3;4;"}, kOk, "", [] { EXPECT_EQ(Str(S().EditTitle), ""); }},
      // The fourth item is still a number.
      {{"*.*", "/e=1;2;3;Name"}, kEnds, "Invalid number: Name\r\n", nullptr},
      // A later e option without a title keeps the earlier title.
      {{"*.*", "/e=1;2;3;4;Old", "/e=7"},
       kOk,
       "",
       [] {
         EXPECT_EQ(S().EditLeft, 7);
         EXPECT_EQ(Str(S().EditTitle), "Old");
       }},
  });
}

}  // namespace
