// The pure name rules: mask matching and which host names DOS could hold.
#include "dos_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MaskCase {
  const char* mask;
  const char* name;
  bool matches;
};

// Mask and name are each laid into an eight-character name field and a three-character extension
// field, padded with blanks. A "*" fills the rest of its field with "?", and "?" matches any
// character or the padding. ASCII letters match regardless of case.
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
  for (const MaskCase& c : kMaskCases) {
    EXPECT_EQ(hosted::DosMaskMatches(c.mask, c.name), c.matches)
        << "mask \"" << c.mask << "\" name \"" << c.name << "\"";
  }
}

// seen tells whether IsDosName should accept the host name.
struct NameCase {
  const char* name;
  bool seen;
};

// Accepted names have a base of one to eight characters and, optionally, one dot followed by one
// to three characters. Blanks and the punctuation listed below are refused, while bytes above 0x7F
// are allowed.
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
    EXPECT_EQ(hosted::IsDosName(c.name), c.seen) << "name \"" << c.name << "\"";
  }
}

// Every mask from the first table is paired with every name from both tables. TakesListedName must
// agree each time with IsDosName and DosMaskMatches taken together.
TEST(DosMask, TakesAListedNameExactlyWhenItIsADosNameTheMaskMatches) {
  std::vector<const char*> masks;
  for (const MaskCase& c : kMaskCases) masks.push_back(c.mask);
  std::vector<const char*> names;
  for (const MaskCase& c : kMaskCases) names.push_back(c.name);
  for (const NameCase& c : kNameCases) names.push_back(c.name);
  for (const char* maskText : masks) {
    hosted::DosMask mask(maskText);
    for (const char* name : names) {
      bool expected = hosted::IsDosName(name) && hosted::DosMaskMatches(maskText, name);
      EXPECT_EQ(mask.TakesListedName(name), expected)
          << "mask \"" << maskText << "\" name \"" << name << "\"";
    }
  }
}

// "[" and "{" differ by 0x20 as a letter pair does, but they are not letters, so they stay
// different. The bytes 0x84 and 0x8E are not folded either.
TEST(NamesEqualIgnoringCase, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(hosted::NamesEqualIgnoringCase("Pic.Pk", "PIC.PK"));
  EXPECT_FALSE(hosted::NamesEqualIgnoringCase("PIC.PK", "PIC.PKX"));
  EXPECT_FALSE(hosted::NamesEqualIgnoringCase("\x84", "\x8e"));
  EXPECT_FALSE(hosted::NamesEqualIgnoringCase("[", "{"));
}

}  // namespace
