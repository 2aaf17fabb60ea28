// skorvi run as a process on real directory trees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skorvi_tree.h"

namespace {

const char kUsage[] =
    "skorvi: program needs three parameters\r\n"
    "    1. the base path\r\n"
    "    2. the directories in base path\r\n"
    "    3. the file name to be removed\r\n"
    "  example:  skorvi c:\\vardo\\fonts pixel.* pic.pk\r\n"
    "  this command removes all files c:\\vardo\\fonts\\pixel.*\\*.*\\pic.pk\r\n";

TEST(SkorviUsage, FewerThanThreeParametersGiveTheUsageText) {
  const std::vector<std::vector<std::string>> cases = {{}, {"fonts"}, {"fonts", "pixel.*"}};
  SkorviTree tree;
  tree.File("fonts/pixel.lj/300dpi/pic.pk");
  for (const auto& params : cases) {
    RunResult run = tree.Run(params);
    EXPECT_EQ(run.exitCode, 1) << params.size() << " parameters";
    EXPECT_EQ(run.out, kUsage) << params.size() << " parameters";
    EXPECT_EQ(run.err, "");
  }
  EXPECT_TRUE(tree.Exists("fonts/pixel.lj/300dpi/pic.pk"));
}

TEST(SkorviUsage, ParametersAfterTheThirdAreIgnored) {
  SkorviTree tree;
  tree.File("fonts/pixel.lj/300dpi/pic.pk");
  RunResult run = tree.Run({"fonts", "pixel.*", "pic.pk", "extra", "more"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, tree.Removed("fonts/pixel.lj/300dpi", "pic.pk"));
  EXPECT_FALSE(tree.Exists("fonts/pixel.lj/300dpi/pic.pk"));
}

struct BaseCase {
  std::string base;
  int exitCode;
  std::string message;  // "" when the walk is expected
  std::string walked;   // the base as the report names it
};

// The base is the directory the person named, reached as cd reaches it: a
// link to a directory counts however it is typed, a link to a file does not.
TEST(SkorviBasePath, CutAtTheFirstSemicolonAndMustBeADirectory) {
  const BaseCase cases[] = {
      {"missing;fonts", 2, "skorvi: There is no directory missing\r\n", ""},
      {"missing;fonts;more", 2, "skorvi: There is no directory missing\r\n", ""},
      {"plain.txt", 2, "skorvi: There is no directory plain.txt\r\n", ""},
      {"plainlnk", 2, "skorvi: There is no directory plainlnk\r\n", ""},
      {"fonts;missing", 0, "", "fonts"},
      {"fonts;", 0, "", "fonts"},
      {"baselnk", 0, "", "baselnk"},
      {"BASELNK", 0, "", "baselnk"},
      {"./baselnk", 0, "", "baselnk"},
      {"baselnk/", 0, "", "baselnk"},
      {"baselnk\\", 0, "", "baselnk"},
      {"c:baselnk", 0, "", "baselnk"},
      {"c:fonts", 0, "", "fonts"},
  };
  for (const BaseCase& c : cases) {
    SkorviTree tree;
    tree.File("fonts/pixel.lj/300dpi/pic.pk");
    tree.File("plain.txt");
    tree.Link("fonts", "baselnk");
    tree.Link("plain.txt", "plainlnk");
    RunResult run = tree.Run({c.base, "pixel.*", "pic.pk"});
    EXPECT_EQ(run.exitCode, c.exitCode) << c.base;
    if (c.message.empty()) {
      EXPECT_EQ(run.out, tree.Removed(c.walked + "/pixel.lj/300dpi", "pic.pk")) << c.base;
      EXPECT_FALSE(tree.Exists("fonts/pixel.lj/300dpi/pic.pk")) << c.base;
    } else {
      EXPECT_EQ(run.out, c.message) << c.base;
      EXPECT_TRUE(tree.Exists("fonts/pixel.lj/300dpi/pic.pk")) << c.base;
    }
  }
}

TEST(SkorviBasePath, AbsoluteBasePathFromAnywhere) {
  SkorviTree tree;
  tree.File("fonts/pixel.lj/300dpi/pic.pk");
  tree.Dir("elsewhere");
  RunResult run = tree.Run({tree.Path("fonts"), "pixel.*", "pic.pk"}, "elsewhere");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, tree.Removed("fonts/pixel.lj/300dpi", "pic.pk"));
}

// A drive alone is that drive's current directory, as on DOS.
TEST(SkorviBasePath, ADriveAloneIsItsCurrentDirectory) {
  for (const char* drive : {"c:", "C:"}) {
    SkorviTree tree;
    tree.File("fonts/pixel.lj/300dpi/pic.pk");
    RunResult run = tree.Run({drive, "pixel.*", "pic.pk"}, "fonts");
    EXPECT_EQ(run.exitCode, 0) << drive;
    EXPECT_EQ(run.out, tree.Removed("fonts/pixel.lj/300dpi", "pic.pk")) << drive;
  }
}

// pic.pk lies at every depth around and below the base path, and a plain
// file matches the mask; "*.*" also matches "." and "..". Entering "." or
// ".." at either level, or a plain file, would delete at the wrong depth.
TEST(SkorviWalk, DeletesOnlyTwoLevelsBelowTheBasePath) {
  SkorviTree tree;
  const std::vector<std::string> decoys = {
      "pic.pk",                          // the base's parent
      "side/pic.pk",                     // a sibling of the base
      "side/deeper/pic.pk",              //
      "fonts/pic.pk",                    // the base itself
      "fonts/pixel.lj/pic.pk",           // first level
      "fonts/pixel.lj/300dpi/x/pic.pk",  // third level
      "fonts/pixel.zz",                  // a plain file matching the mask
      "fonts/pixel.lj/plain.ext",        // a plain file at the second level
  };
  for (const std::string& decoy : decoys) tree.File(decoy);
  tree.File("fonts/pixel.lj/300dpi/pic.pk");
  tree.File("fonts/pixel.cx/118dpi/pic.pk");
  std::vector<std::string> before = tree.Entries();

  RunResult run = tree.Run({"fonts", "*.*", "pic.pk"});

  EXPECT_EQ(run.exitCode, 0);
  std::vector<std::string> after = tree.Entries();
  std::vector<std::string> expected;
  for (const std::string& entry : before) {
    if (entry != "fonts/pixel.lj/300dpi/pic.pk" && entry != "fonts/pixel.cx/118dpi/pic.pk") {
      expected.push_back(entry);
    }
  }
  EXPECT_EQ(after, expected);
  EXPECT_NE(run.out.find(tree.Removed("fonts/pixel.lj/300dpi", "pic.pk")), std::string::npos);
  EXPECT_NE(run.out.find(tree.Removed("fonts/pixel.cx/118dpi", "pic.pk")), std::string::npos);
  EXPECT_EQ(run.out.size(), tree.Removed("fonts/pixel.lj/300dpi", "pic.pk").size() +
                                tree.Removed("fonts/pixel.cx/118dpi", "pic.pk").size());
}

TEST(SkorviWalk, ThreeOfFiveInTheOrderOfTheSearch) {
  SkorviTree tree;
  for (const char* dir : {"118dpi", "180dpi", "240dpi", "300dpi", "360dpi"}) {
    tree.Dir(std::string("fonts/pixel.lj/") + dir);
  }
  for (const char* dir : {"118dpi", "240dpi", "360dpi"}) {
    tree.File(std::string("fonts/pixel.lj/") + dir + "/pic.pk");
  }
  tree.Dir("fonts/other.lj/300dpi");
  tree.File("fonts/other.lj/300dpi/pic.pk");
  std::string expected;
  for (const std::string& dir : ListedOrder(tree.Path("fonts/pixel.lj"))) {
    if (tree.Exists("fonts/pixel.lj/" + dir + "/pic.pk")) {
      expected += tree.Removed("fonts/pixel.lj/" + dir, "pic.pk");
    }
  }

  RunResult run = tree.Run({"fonts", "pixel.*", "pic.pk"});

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, expected);
  EXPECT_TRUE(tree.Exists("fonts/other.lj/300dpi/pic.pk"));
  for (const char* dir : {"118dpi", "180dpi", "240dpi", "300dpi", "360dpi"}) {
    EXPECT_FALSE(tree.Exists(std::string("fonts/pixel.lj/") + dir + "/pic.pk")) << dir;
  }
}

TEST(SkorviWalk, NothingFoundWritesNothing) {
  SkorviTree tree;
  tree.File("fonts/pixel.lj/300dpi/other.pk");
  tree.File("fonts/sans.lj/300dpi/pic.pk");
  tree.Dir("fonts/pixel.cx");
  for (const char* mask : {"pixel.*", "none.*"}) {
    RunResult run = tree.Run({"fonts", mask, "pic.pk"});
    EXPECT_EQ(run.exitCode, 0) << mask;
    EXPECT_EQ(run.out, "") << mask;
    EXPECT_EQ(run.err, "") << mask;
  }
  EXPECT_TRUE(tree.Exists("fonts/sans.lj/300dpi/pic.pk"));
}

// The directory as the host reports it, then the name exactly as typed, even
// where the name on disk is spelt in another case.
TEST(SkorviWalk, ReportLineAndCaseInsensitiveNames) {
  SkorviTree tree;
  tree.File("fonts/pixel.lj/300dpi/pic.pk");
  tree.File("fonts/Pixel.Cx/118Dpi/PIC.PK");
  RunResult run = tree.Run({"fonts", "PIXEL.*", "Pic.Pk"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(tree.Exists("fonts/pixel.lj/300dpi/pic.pk"));
  EXPECT_FALSE(tree.Exists("fonts/Pixel.Cx/118Dpi/PIC.PK"));
  std::string lj = tree.Removed("fonts/pixel.lj/300dpi", "Pic.Pk");
  std::string cx = tree.Removed("fonts/Pixel.Cx/118Dpi", "Pic.Pk");
  EXPECT_TRUE(run.out == lj + cx || run.out == cx + lj) << run.out;
}

// Control bytes in the directory's path (ESC, BEL, C1) reach a file or a
// pipe exactly as they are; only a terminal is shown placeholders.
TEST(SkorviWalk, ReportLineKeepsEveryByteOfThePath) {
  SkorviTree tree;
  const std::string above = "e\x1b]2;T\x07";
  tree.File(above + "/fonts/pixel.\x9b/300dpi/pic.pk");
  RunResult run = tree.Run({"fonts", "pixel.*", "pic.pk"}, above);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, tree.Removed(above + "/fonts/pixel.\x9b/300dpi", "pic.pk"));
}

// A Unix path may be longer than any DOS path: the line has the same form
// as every other, from the root, however the base was typed.
TEST(SkorviWalk, ReportBelowAPathTooLongForDos) {
  const std::string base = "fonts/longname/longname/longname/longname";
  for (const std::string& typed :
       std::vector<std::string>{base, base + "/", "./" + base + "/", "fonts\\longname\\longname\\longname\\longname\\"}) {
    SkorviTree tree;
    tree.File(base + "/pixel.lj/300dpi/pic.pk");
    tree.File("fonts/pixel.lj/300dpi/pic.pk");
    ASSERT_GT(tree.Path(base + "/pixel.lj/300dpi").size(), 64u);

    RunResult run = tree.Run({typed, "pixel.*", "pic.pk"});
    EXPECT_EQ(run.exitCode, 0) << typed;
    EXPECT_EQ(run.out, tree.Removed(base + "/pixel.lj/300dpi", "pic.pk")) << typed;
    EXPECT_FALSE(tree.Exists(base + "/pixel.lj/300dpi/pic.pk")) << typed;
    EXPECT_TRUE(tree.Exists("fonts/pixel.lj/300dpi/pic.pk")) << typed;
  }
}

// A link to a directory is entered at neither level, and a link named like
// the file is removed itself, its target kept.
TEST(SkorviWalk, SymbolicLinksAreNotFollowed) {
  SkorviTree tree;
  tree.File("outside/pixel.far/300dpi/pic.pk");
  tree.File("outside/300dpi/pic.pk");
  tree.File("outside/keep.pk");
  tree.Link("../outside/pixel.far", "fonts/pixel.lnk");
  tree.Link("../../outside/300dpi", "fonts/pixel.lj/link300");
  tree.Link("../../../outside/keep.pk", "fonts/pixel.lj/118dpi/pic.pk");
  tree.File("fonts/pixel.lj/300dpi/pic.pk");

  RunResult run = tree.Run({"fonts", "pixel.*", "pic.pk"});

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(tree.Exists("outside/pixel.far/300dpi/pic.pk"));
  EXPECT_TRUE(tree.Exists("outside/300dpi/pic.pk"));
  EXPECT_TRUE(tree.Exists("outside/keep.pk"));
  EXPECT_TRUE(tree.Exists("fonts/pixel.lnk"));
  EXPECT_TRUE(tree.Exists("fonts/pixel.lj/link300"));
  EXPECT_FALSE(tree.Exists("fonts/pixel.lj/118dpi/pic.pk"));
  EXPECT_FALSE(tree.Exists("fonts/pixel.lj/300dpi/pic.pk"));
  std::string a = tree.Removed("fonts/pixel.lj/118dpi", "pic.pk");
  std::string b = tree.Removed("fonts/pixel.lj/300dpi", "pic.pk");
  EXPECT_TRUE(run.out == a + b || run.out == b + a) << run.out;
}

// The name is erased in every directory visited; a name holding a path or a
// drive could name a file anywhere, so it is refused before anything is
// deleted. A colon elsewhere is an ordinary Unix name character.
TEST(SkorviName, APathOrADriveIsRefusedBeforeAnythingIsDeleted) {
  SkorviTree tree;
  tree.File("fonts/pic.pk");
  tree.File("fonts/pixel.lj/pic.pk");
  tree.File("fonts/pixel.lj/300dpi/pic.pk");
  tree.File("fonts/pixel.lj/300dpi/sub/pic.pk");
  std::vector<std::string> before = tree.Entries();
  const std::vector<std::string> names = {"..\\pic.pk", "../pic.pk",       "sub\\pic.pk", "sub/pic.pk",
                                          tree.Path("fonts/pic.pk"), "c:..\\pic.pk", "c:pic.pk",
                                          "d:pic.pk",  "/",                "\\"};
  for (const std::string& name : names) {
    RunResult run = tree.Run({"fonts", "pixel.*", name});
    EXPECT_EQ(run.exitCode, 3) << name;
    EXPECT_EQ(run.out, "skorvi: The file name must not hold a path or a drive: " + name + "\r\n")
        << name;
  }
  EXPECT_EQ(tree.Entries(), before);

  tree.File("fonts/pixel.lj/300dpi/pic:1.pk");
  RunResult run = tree.Run({"fonts", "pixel.*", "pic:1.pk"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, tree.Removed("fonts/pixel.lj/300dpi", "pic:1.pk"));
}

// A Unix tree holds names no DOS disk has; the mask matches them as long
// names are matched (any case, "*" over dots too) and every subdirectory is
// visited, whatever its name.
TEST(SkorviWalk, LongNamesAtBothLevels) {
  SkorviTree tree;
  const std::vector<std::string> removed = {
      "fonts/pixel.lj/600dpi-long",       "fonts/pixel.ljfour/300dpi",
      "fonts/pixel.lj/with space",        "fonts/Pixel.Much.Longer.Name/a",
      "fonts/pixel.x/\xc5\x82\xc3\xb3" "d\xc5\xba", "fonts/pixel.x/bad\xff\x01" "name",
  };
  for (const std::string& dir : removed) tree.File(dir + "/pic.pk");
  tree.File("fonts/other.ljfour/300dpi/pic.pk");
  tree.File("fonts/.pixel.hidden/300dpi/pic.pk");
  tree.File("fonts/pixel.lj/.hidden/pic.pk");

  RunResult run = tree.Run({"fonts", "pixel.*", "pic.pk"});

  EXPECT_EQ(run.exitCode, 0);
  for (const std::string& dir : removed) {
    EXPECT_FALSE(tree.Exists(dir + "/pic.pk")) << dir;
    EXPECT_NE(run.out.find(tree.Removed(dir, "pic.pk")), std::string::npos) << dir;
  }
  EXPECT_TRUE(tree.Exists("fonts/other.ljfour/300dpi/pic.pk"));
  EXPECT_TRUE(tree.Exists("fonts/.pixel.hidden/300dpi/pic.pk"));
  EXPECT_TRUE(tree.Exists("fonts/pixel.lj/.hidden/pic.pk"));
}

// A report line names its directory whole, however deep it lies: the path
// is built from the levels walked, not read back into a buffer.
TEST(SkorviWalk, AReportLineHasNoLengthLimit) {
  SkorviTree tree;
  std::string base = "fonts";
  while (tree.Path(base).size() < 1500) base += "/" + std::string(200, 'd');
  tree.File(base + "/pixel.lj/300dpi/pic.pk");
  RunResult run = tree.Run({".", "pixel.*", "pic.pk"}, base);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, tree.Removed(base + "/pixel.lj/300dpi", "pic.pk"));
  EXPECT_FALSE(tree.Exists(base + "/pixel.lj/300dpi/pic.pk"));
}

// A walk that cannot open a level for want of descriptors says so and ends
// with 5, rather than 0 as if the tree held nothing more; with enough of
// them the same walk deletes both files.
TEST(SkorviWalk, RunningOutOfDescriptorsIsNoCompleteWalk) {
  struct Limit {
    int descriptors;
    int exitCode;
    int removed;
  };
  const Limit limits[] = {{5, 5, 0}, {6, 5, 0}, {7, 5, 0}, {16, 0, 2}};
  for (const Limit& limit : limits) {
    SkorviTree tree;
    tree.File("fonts/pixel.lj/300dpi/pic.pk");
    tree.File("fonts/pixel.lj/600dpi/pic.pk");
    RunOptions options;
    options.cwd = tree.Path("");
    // Descriptors the test process holds are closed first: skorvi starts
    // with 0, 1 and 2 alone, as from a shell.
    const std::string script =
        "for fd in 3 4 5 6 7 8 9; do eval \"exec $fd>&-\"; done; ulimit -n " +
        std::to_string(limit.descriptors) + " && exec \"$0\" fonts 'pixel.*' pic.pk";
    RunResult run = RunProgram("/bin/sh", {"-c", script, SKORVI_BINARY}, options);
    EXPECT_EQ(run.exitCode, limit.exitCode) << limit.descriptors;
    if (limit.exitCode == 5) {
      EXPECT_EQ(run.err, "skorvi: too many open files\n")
          << limit.descriptors;
    }
    int removed = !tree.Exists("fonts/pixel.lj/300dpi/pic.pk") +
                  !tree.Exists("fonts/pixel.lj/600dpi/pic.pk");
    EXPECT_EQ(removed, limit.removed) << limit.descriptors;
  }
}

// A record that cannot be written stops the walk before the next deletion:
// of 300 matching directories, only the first loses its file.
// A standard output closed at the start (>&-) is such a failure too, never
// a directory the walk opens.
TEST(SkorviOutput, AFailedWriteEndsWithCodeFour) {
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "/dev/full");
    const char* full = closed ? nullptr : "/dev/full";
    SkorviTree tree;
    for (int i = 0; i < 300; ++i) tree.File("fonts/pixel.lj/" + std::to_string(i) + "dpi/pic.pk");
    RunResult run = tree.Run({"fonts", "pixel.*", "pic.pk"}, "", full, closed);
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.err, "skorvi: writing to standard output failed\n");
    int left = 0;
    for (int i = 0; i < 300; ++i) left += tree.Exists("fonts/pixel.lj/" + std::to_string(i) + "dpi/pic.pk");
    EXPECT_EQ(left, 299);
    RunResult usage = tree.Run({}, "", full, closed);
    EXPECT_EQ(usage.exitCode, 4);
  }
}

}  // namespace
