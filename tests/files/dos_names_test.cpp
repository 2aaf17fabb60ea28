// The pure name rules: mask matching, which host names DOS could hold, and
// the packed time stamp.
#include "dos_names.h"

#include <gtest/gtest.h>
#include <time.h>

#include <vector>

#include "dos_stamp.h"

namespace {

// One row of the mask table: the mask text, a name, and whether DosMaskMatches must accept the
// name under that mask.
struct MaskCase {
  const char* mask;
  const char* name;
  bool matches;
};

// Per these rows, both mask and name fill an eight-character base and a three-character extension,
// with letters compared without case. For example, "*" has a blank extension field, so "MAKEFILE"
// matches and "README.TXT" does not.
const MaskCase kMaskCases[] = {
    {"*.*", "README.TXT", true},
    {"*.*", "MAKEFILE", true},
    {"*.*", ".", true},
    {"*.*", "..", true},
    // Without "." the extension field is blank: "*" finds names without one.
    {"*", "MAKEFILE", true},
    {"*", "README.TXT", false},
    {"*.", "MAKEFILE", true},
    {"*.", "A.B", false},
    {"*.tex", "THESIS.TEX", true},
    {"*.tex", "thesis.tex", true},
    {"*.TEX", "Thesis.Tex", true},
    {"*.tex", "THESIS.TXT", false},
    {"*.tex", "THESIS", false},
    // Text after "*" in its field is ignored.
    {"a*b.txt", "AXYZ.TXT", true},
    {"*z.txt", "ABC.TXT", true},
    {"a.t*x", "A.TEX", true},
    {"a.t*x", "A.T", true},
    // "?" matches any character and the padding too.
    {"a?", "A", true},
    {"a?", "AB", true},
    {"a?", "ABC", false},
    {"????????.???", "X.Y", true},
    {"a.?", "A", true},
    {"a.?", "A.B", true},
    {"a.?", "A.BC", false},
    {"pixel.*", "PIXEL.LJ", true},
    {"pixel.*", "PIXEL", true},
    {"pixel.*", "PIXELS.LJ", false},
    {"pixel.*", ".", false},
    // Exact names.
    {"pic.pk", "PIC.PK", true},
    {"pic.pk", "PIC.PKX", false},
    {"pic", "PIC.PK", false},
    // A mask longer than its fields is cut, as DOS cuts it.
    {"verylongname.text", "VERYLONG.TEX", true},
    // Bytes above 0x7F compare exactly.
    {"\x8e*.*", "\x8eX.TXT", true},
    {"\x84*.*", "\x8eX.TXT", false},
    {"*", ".", true},
    {"..", "..", true},
    {".", "..", false},
};

TEST(DosMaskMatches, FollowsTheElevenCharacterTemplate) {
  // Each failure names its mask and name, so one bad row can be found among the rest.
  for (const MaskCase& c : kMaskCases) {
    EXPECT_EQ(posixfiles::DosMaskMatches(c.mask, c.name), c.matches)
        << "mask \"" << c.mask << "\" name \"" << c.name << "\"";
  }
}

struct NameCase {
  const char* name;
  bool seen;
};

const NameCase kNameCases[] = {
    {"README.TXT", true},
    {"readme.txt", true},
    {"Makefile", true},
    {"A", true},
    {"ABCDEFGH.IJK", true},
    {"A.B", true},
    {"!#$%&'()", true},
    {"-@^_`{}~.X", true},
    {"\x8e\x99\xe1.TXT", true},
    {"ABCDEFGHI", false},  // base of nine
    {"ABCDEFGHI.TXT", false},
    {"A.BCDE", false},    // extension of four
    {"A.", false},        // empty extension
    {".profile", false},  // leading dot
    {".", false},
    {"..", false},
    {"A.B.C", false},        // two dots
    {"MY FILE.TXT", false},  // blank
    {"A+B.TXT", false},
    {"A,B", false},
    {"A;B", false},
    {"A=B", false},
    {"A[1].TXT", false},
    {"A\\B", false},
    {"A*B", false},
    {"A?B", false},
    {"A\"B", false},
    {"A<B", false},
    {"A|B", false},
    {"A:B", false},
    {"", false},
};

TEST(IsDosName, SeesOnlyNamesWithAnEightDotThreeForm) {
  for (const NameCase& c : kNameCases) {
    EXPECT_EQ(posixfiles::IsDosName(c.name), c.seen) << "name \"" << c.name << "\"";
  }
}

// For every mask and every name in both tables, TakesListedName must equal IsDosName and
// DosMaskMatches together. For example, "*.*" matches "." in the mask table, but "." is no DOS
// name, so the mask must not take it.
TEST(DosMask, TakesAListedNameExactlyWhenItIsADosNameTheMaskMatches) {
  std::vector<const char*> masks;
  for (const MaskCase& c : kMaskCases) masks.push_back(c.mask);
  std::vector<const char*> names;
  for (const MaskCase& c : kMaskCases) names.push_back(c.name);
  for (const NameCase& c : kNameCases) names.push_back(c.name);
  for (const char* maskText : masks) {
    posixfiles::DosMask mask(maskText);
    for (const char* name : names) {
      bool expected = posixfiles::IsDosName(name) && posixfiles::DosMaskMatches(maskText, name);
      EXPECT_EQ(mask.TakesListedName(name), expected)
          << "mask \"" << maskText << "\" name \"" << name << "\"";
    }
  }
}

// "[" and "{" differ by 0x20, as upper and lower case letters do, yet they must stay unequal. The
// same holds for 0x84 and 0x8E.
TEST(NamesEqualIgnoringCase, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(posixfiles::NamesEqualIgnoringCase("Pic.Pk", "PIC.PK"));
  EXPECT_FALSE(posixfiles::NamesEqualIgnoringCase("PIC.PK", "PIC.PKX"));
  EXPECT_FALSE(posixfiles::NamesEqualIgnoringCase("\x84", "\x8e"));
  EXPECT_FALSE(posixfiles::NamesEqualIgnoringCase("[", "{"));
}

// mktime reads the fields as local time. A tm_isdst of -1 lets the library settle daylight saving,
// so the hour comes back as given.
time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  struct tm local = {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return mktime(&local);
}

// The time packs hour<<11 | minute<<5 | seconds/2, and the date packs (year-1980)<<9 | month<<5 |
// day. Here 31 seconds halves down to 15, and 2024 gives 44.
TEST(PackDosStamp, PacksLocalTimeAndHoldsTheEnds) {
  uint16_t time = 0;
  uint16_t date = 0;
  posixfiles::PackDosStamp(LocalTime(2024, 7, 15, 13, 45, 31), time, date);
  EXPECT_EQ(time, (13 << 11) | (45 << 5) | 15);
  EXPECT_EQ(date, (44 << 9) | (7 << 5) | 15);

  // A moment before 1980 is held at the first stamp: time 0, and the date 1 January of year field
  // 0.
  posixfiles::PackDosStamp(LocalTime(1975, 3, 1, 10, 0, 0), time, date);
  EXPECT_EQ(time, 0);
  EXPECT_EQ(date, (0 << 9) | (1 << 5) | 1);

  // A year past what seven bits hold (1980+127) is held at the last stamp: 31 December, 23:59 and
  // 29 two-second units.
  posixfiles::PackDosStamp(LocalTime(2150, 3, 1, 10, 0, 0), time, date);
  EXPECT_EQ(time, (23 << 11) | (59 << 5) | 29);
  EXPECT_EQ(date, (127 << 9) | (12 << 5) | 31);
}

}  // namespace
