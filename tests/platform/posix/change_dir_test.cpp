// Current directory and drive on real directories: the DOS forms, names in
// any case, links, "..", and paths longer than DOS buffers.
#include "temp_tree.h"

namespace {

class CurrentDir : public TempTree {};

TEST_F(CurrentDir, ShowsTheHostDirectoryInDosForm) {
  EXPECT_EQ(Bare(), BareRoot());
  EXPECT_EQ(Full(), "C:\\" + BareRoot());
  EXPECT_EQ(Full(3), "C:\\" + BareRoot());
  ASSERT_EQ(ChangeDir("\\"), 0);
  EXPECT_EQ(Bare(), "");
  EXPECT_EQ(Full(), "C:\\");
}

TEST_F(CurrentDir, HasOnlyDriveC) {
  MakeDir("sub");
  EXPECT_EQ(CurrentDrive(), 2);
  SelectDrive(0);
  EXPECT_EQ(CurrentDrive(), 2);
  EXPECT_EQ(Full(1), "A:\\");
  char out[kBareDirSize];
  EXPECT_NE(BareCurrentDir(4, out), 0);
  EXPECT_STREQ(out, "");

  EXPECT_EQ(ChangeDir("d:\\"), kDosPathNotFound);
  EXPECT_EQ(ChangeDir("a:sub"), kDosPathNotFound);
  EXPECT_EQ(Bare(), BareRoot());
  EXPECT_EQ(ChangeDir("c:sub"), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\sub");
  std::string absolute = "C:\\" + BareRoot();
  EXPECT_EQ(ChangeDir(absolute.c_str()), 0);
  EXPECT_EQ(Bare(), BareRoot());
}

TEST_F(CurrentDir, FindsNamesIgnoringCaseAndShowsTheHostSpelling) {
  MakeDir("Fonts/Pixel.LJ");
  MakeDir("both");
  MakeDir("BOTH");
  ASSERT_EQ(ChangeDir("FONTS"), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\Fonts");
  ASSERT_EQ(ChangeDir("pixel.lj"), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\Fonts\\Pixel.LJ");
  ASSERT_EQ(ChangeDir("\\"), 0);
  std::string typed = "\\" + BareRoot() + "\\fonts\\PIXEL.lj";
  ASSERT_EQ(ChangeDir(typed.c_str()), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\Fonts\\Pixel.LJ");

  // The exact name wins; a name that fits two entries only by case fits none.
  std::string root = "\\" + BareRoot();
  ASSERT_EQ(ChangeDir(root.c_str()), 0);
  ASSERT_EQ(ChangeDir("BOTH"), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\BOTH");
  ASSERT_EQ(ChangeDir(".."), 0);
  EXPECT_EQ(ChangeDir("Both"), kDosPathNotFound);
  EXPECT_EQ(Bare(), BareRoot());
}

TEST_F(CurrentDir, RefusesWhatIsNoDirectoryAndLeavesTheDirectory) {
  MakeDir("sub");
  MakeFile("file.txt");
  for (const char* path :
       {"", "missing", "file.txt", "sub\\missing", "file.txt\\", "sub\\..\\missing", "*", "s?b"}) {
    EXPECT_NE(ChangeDir(path), 0) << path;
    EXPECT_EQ(Bare(), BareRoot()) << path;
  }
  ASSERT_EQ(ChangeDir("\\"), 0);
  EXPECT_NE(ChangeDir(".."), 0);
  EXPECT_NE(ChangeDir("\\.."), 0);
  EXPECT_EQ(Bare(), "");
}

TEST_F(CurrentDir, GoesUpToWhereItCameFromByName) {
  MakeDir("fonts/pixel.lj/300dpi");
  ASSERT_EQ(ChangeDir("fonts\\pixel.lj"), 0);
  ASSERT_EQ(ChangeDir("300dpi"), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\fonts\\pixel.lj\\300dpi");
  ASSERT_EQ(ChangeDir(".."), 0);
  ASSERT_EQ(ChangeDir(".."), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\fonts");
  ASSERT_EQ(ChangeDir("."), 0);
  ASSERT_EQ(ChangeDir("pixel.lj\\..\\pixel.lj\\.\\300dpi\\"), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\fonts\\pixel.lj\\300dpi");
}

TEST_F(CurrentDir, EntersNoLinkByNameButFollowsOneInATypedPath) {
  MakeDir("elsewhere/target/child");
  MakeDir("walk");
  MakeLink("../elsewhere/target", "walk/lnk");
  ASSERT_EQ(ChangeDir("walk"), 0);
  EXPECT_EQ(ChangeDir("lnk"), kDosPathNotFound);
  EXPECT_EQ(ChangeDir("LNK"), kDosPathNotFound);
  EXPECT_EQ(Bare(), BareRoot() + "\\walk");

  // The way a person types it, the link is gone through, as cd does, and
  // ".." comes back the way it went.
  ASSERT_EQ(ChangeDir("lnk\\"), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\walk\\lnk");
  ASSERT_EQ(ChangeDir("child"), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\walk\\lnk\\child");
  ASSERT_EQ(ChangeDir(".."), 0);
  ASSERT_EQ(ChangeDir(".."), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\walk");
  std::string typed = "\\" + BareRoot() + "\\walk\\lnk\\child";
  ASSERT_EQ(ChangeDir(typed.c_str()), 0);
  ASSERT_EQ(ChangeDir("..\\.."), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\walk");
}

TEST_F(CurrentDir, GoesBackToTheDirectoryItLeftEvenWhenItsPathChanges) {
  MakeDir("base/inner");
  MakeFile("base/mark.txt");
  MakeDir("decoy");
  ASSERT_EQ(ChangeDir("base"), 0);
  ASSERT_EQ(ChangeDir("inner"), 0);
  // The path of the directory the walk came from now names another one,
  // which holds a link that still leads to where the walk is.
  ASSERT_EQ(rename((root_ + "/base").c_str(), (root_ + "/moved").c_str()), 0);
  MakeLink("../moved/inner", "decoy/inner");
  ASSERT_EQ(rename((root_ + "/decoy").c_str(), (root_ + "/base").c_str()), 0);
  ASSERT_EQ(ChangeDir(".."), 0);
  EXPECT_EQ(access("mark.txt", F_OK), 0);
}

TEST_F(CurrentDir, RefusesPathsLongerThanTheBuffersWhole) {
  // The bare form of a child named n characters is BareRoot() + "\" + n.
  const int rootLength = static_cast<int>(BareRoot().size()) + 1;
  if (rootLength > 60) GTEST_SKIP() << "temporary directory too deep";
  const std::string barest(static_cast<size_t>(63 - rootLength), 'b');   // bare form of 63
  const std::string fullest(static_cast<size_t>(64 - rootLength), 'f');  // full form of 67
  const std::string longer(static_cast<size_t>(65 - rootLength), 'l');   // full form of 68
  for (const std::string& name : {barest, fullest, longer}) MakeDir(name);

  ASSERT_EQ(ChangeDir(barest.c_str()), 0);
  EXPECT_EQ(Bare(), BareRoot() + "\\" + barest);
  EXPECT_EQ(Full(), "C:\\" + BareRoot() + "\\" + barest);
  ASSERT_EQ(ChangeDir(".."), 0);

  // Both readings refuse the same directories: a full form of 67 would be
  // a bare form of 64, which no DOS buffer holds.
  ASSERT_EQ(ChangeDir(fullest.c_str()), 0);
  EXPECT_EQ(Bare(), "error 3");
  EXPECT_EQ(Full(), "C:\\");
  char full[kFullDirSize];
  EXPECT_EQ(FullCurrentDir(0, full), kDosPathNotFound);
  ASSERT_EQ(ChangeDir(".."), 0);
  EXPECT_EQ(FullCurrentDir(0, full), 0);

  ASSERT_EQ(ChangeDir(longer.c_str()), 0);
  EXPECT_EQ(Bare(), "error 3");
  EXPECT_EQ(Full(), "C:\\");
  ASSERT_EQ(ChangeDir(".."), 0);
  EXPECT_EQ(Bare(), BareRoot());
}

// A typed folder made full is what the current directory would read after
// a cd there, refused by the same 63-character rule unless a larger
// buffer is given; the current directory stays where it is.
TEST_F(CurrentDir, FullDirOfATypedFolderIsWhatACdThereWouldShow) {
  const int rootLength = static_cast<int>(BareRoot().size()) + 1;
  if (rootLength > 60) GTEST_SKIP() << "temporary directory too deep";
  const std::string barest(static_cast<size_t>(63 - rootLength), 'b');
  const std::string deeper(static_cast<size_t>(64 - rootLength), 'f');
  for (const std::string& name : {std::string("Sub/inner"), barest, deeper}) MakeDir(name);
  MakeFile("file.txt");
  const std::string root = "C:\\" + BareRoot();
  struct Case {
    std::string folder;
    uint16_t bareSize;
    uint16_t status;
    std::string full;
  };
  const Case cases[] = {
      {"", kBareDirSize, 0, root},
      {"c:", kBareDirSize, 0, root},
      {"sub\\", kBareDirSize, 0, root + "\\Sub"},
      {"C:SUB/inner/", kBareDirSize, 0, root + "\\Sub\\inner"},
      {"sub\\inner\\..\\.\\", kBareDirSize, 0, root + "\\Sub"},
      {"\\", kBareDirSize, 0, "C:\\"},
      {root + "\\sub\\", kBareDirSize, 0, root + "\\Sub"},
      {barest + "\\", kBareDirSize, 0, root + "\\" + barest},
      {deeper + "\\", kBareDirSize, kDosPathNotFound, "C:\\"},
      {deeper + "\\", 4093, 0, root + "\\" + deeper},
      {"d:\\", kBareDirSize, 15, ""},
      {"none\\", kBareDirSize, kDosPathNotFound, ""},
      {"file.txt\\", kBareDirSize, kDosPathNotFound, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + " in " + std::to_string(c.bareSize));
    char out[4096];
    EXPECT_EQ(FullDirOf(c.folder.c_str(), out, c.bareSize), c.status);
    EXPECT_EQ(std::string(out), c.full);
    EXPECT_EQ(Bare(), BareRoot());
  }
}

TEST_F(CurrentDir, FollowsAChangeMadeBehindItsBack) {
  MakeDir("sub");
  ASSERT_EQ(ChangeDir("sub"), 0);
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_EQ(Full(), "C:\\");
  ASSERT_EQ(chdir(root_.c_str()), 0);
  EXPECT_EQ(Bare(), BareRoot());
  ASSERT_EQ(ChangeDir("sub"), 0);
  ASSERT_EQ(ChangeDir(".."), 0);
  EXPECT_EQ(Bare(), BareRoot());
}

}  // namespace
