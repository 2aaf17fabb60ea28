// Deletion of one file: only the named entry of the current directory goes,
// a link goes without its target, and everything else is refused.
#include <sys/stat.h>

#include "temp_tree.h"

namespace {

// Each test runs in its own fresh TempTree root, which is the working directory.
class Erase : public TempTree {};

TEST_F(Erase, DeletesTheNamedFileFoundIgnoringCase) {
  MakeFile("PIC.PK");
  MakeFile("other.pk");
  EXPECT_EQ(EraseFile("pic.pk"), 0);
  EXPECT_FALSE(Exists("PIC.PK"));
  EXPECT_TRUE(Exists("other.pk"));
  // The entry is already gone, so a second erase by the same name reports not found rather than
  // succeeding.
  EXPECT_EQ(EraseFile("pic.pk"), kDosFileNotFound);

  // A name longer than 8.3, prefixed with drive "c:" and spelled in another case, still finds and
  // removes its file.
  MakeFile("verylongname.text");
  EXPECT_EQ(EraseFile("c:VeryLongName.text"), 0);
  EXPECT_FALSE(Exists("verylongname.text"));
}

// Two entries that differ only in case both fit "Pic.Pk", so that spelling is refused and neither
// is deleted. The exact spelling "PIC.PK" removes only its own entry.
TEST_F(Erase, TakesTheExactNameAndRefusesOneThatFitsTwo) {
  MakeFile("pic.pk");
  MakeFile("PIC.PK");
  EXPECT_EQ(EraseFile("Pic.Pk"), kDosFileNotFound);
  EXPECT_TRUE(Exists("pic.pk"));
  EXPECT_TRUE(Exists("PIC.PK"));
  EXPECT_EQ(EraseFile("PIC.PK"), 0);
  EXPECT_TRUE(Exists("pic.pk"));
  EXPECT_FALSE(Exists("PIC.PK"));
}

// A link to a file, a link to a directory and a dangling link are each removed as entries, and
// both targets survive.
TEST_F(Erase, RemovesALinkAndLeavesItsTarget) {
  MakeDir("keep/dir");
  MakeFile("keep/pic.pk");
  MakeDir("walk");
  MakeLink("../keep/pic.pk", "walk/pic.pk");
  MakeLink("../keep/dir", "walk/dir.lnk");
  MakeLink("../keep/gone", "walk/dangle");
  ASSERT_EQ(ChangeDir("walk"), 0);
  EXPECT_EQ(EraseFile("PIC.PK"), 0);
  EXPECT_EQ(EraseFile("dir.lnk"), 0);
  EXPECT_EQ(EraseFile("dangle"), 0);
  EXPECT_FALSE(Exists("walk/pic.pk"));
  EXPECT_FALSE(Exists("walk/dir.lnk"));
  EXPECT_FALSE(Exists("walk/dangle"));
  EXPECT_TRUE(Exists("keep/pic.pk"));
  EXPECT_TRUE(Exists("keep/dir"));
}

TEST_F(Erase, NeverDeletesOutsideTheNamedFileOfTheCurrentDirectory) {
  MakeDir("sub");
  MakeFile("sub/pic.pk");
  MakeFile("pic.pk");
  MakeFile("a.pk");
  MakeFile("locked.pk");
  // Mode 0444 makes the file read-only, which the erase must report as access denied.
  chmod((root_ + "/locked.pk").c_str(), 0444);
  // A FIFO is not a regular file; the erase reports it as not found and leaves it.
  ASSERT_EQ(mkfifo((root_ + "/pipe.pk").c_str(), 0644), 0);
  ASSERT_EQ(ChangeDir("sub"), 0);
  // An absolute DOS path to a file in the root, built from the tree's root in backslash form.
  std::string absolute = "\\" + BareRoot() + "\\a.pk";
  struct Case {
    std::string name;
    uint16_t status;
  };
  // Any name with a directory part, a "." or ".." part, an absolute path or another drive gives
  // path not found. Wildcards and the empty name give file not found. "." and ".." themselves give
  // access denied.
  const Case cases[] = {
      {"..\\pic.pk", kDosPathNotFound}, {"../pic.pk", kDosPathNotFound},
      {absolute, kDosPathNotFound},     {"c:" + absolute, kDosPathNotFound},
      {".\\pic.pk", kDosPathNotFound},  {"a:pic.pk", kDosPathNotFound},
      {"*.pk", kDosFileNotFound},       {"pic.?k", kDosFileNotFound},
      {"*.*", kDosFileNotFound},        {"", kDosFileNotFound},
      {".", kDosAccessDenied},          {"..", kDosAccessDenied},
  };
  for (const Case& c : cases) EXPECT_EQ(EraseFile(c.name.c_str()), c.status) << c.name;
  ASSERT_EQ(ChangeDir(".."), 0);
  // A directory is refused with access denied even when it is named exactly.
  EXPECT_EQ(EraseFile("sub"), kDosAccessDenied);
  EXPECT_EQ(EraseFile("locked.pk"), kDosAccessDenied);
  EXPECT_EQ(EraseFile("pipe.pk"), kDosFileNotFound);
  // After every refused request, all six entries are still present.
  for (const char* kept : {"sub", "sub/pic.pk", "pic.pk", "a.pk", "locked.pk", "pipe.pk"}) {
    EXPECT_TRUE(Exists(kept)) << kept;
  }
}

}  // namespace
