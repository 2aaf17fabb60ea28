// skorvi's main sequence in this process, so that the current directory it
// leaves behind can be looked at.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "remover.h"
#include "skorvi_tree.h"
#include "unix_host.h"

// The Unix host asks the program for this; skorvi's own main is not linked.
const bool kStdoutShowsControls = true;

namespace {

std::string WorkingDir() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

struct InProcessRun {
  int exitCode;
  std::string out;
};

// RunRemover with the parameters, standard output caught in a file.
InProcessRun RunInProcess(std::vector<std::string> params, const std::string& outFile) {
  params.insert(params.begin(), "skorvi");
  std::vector<char*> argv;
  for (std::string& p : params) argv.push_back(p.data());
  argv.push_back(nullptr);
  unixhost::SetArguments(static_cast<int>(params.size()), argv.data());

  fflush(stdout);
  int saved = dup(1);
  int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(out, 1);
  close(out);
  int code = RunRemover();
  dup2(saved, 1);
  close(saved);
  unixhost::SetArguments(0, nullptr);

  std::ifstream in(outFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return {code, text.str()};
}

struct RestoreCase {
  std::string start;  // relative to the tree's root
  std::string base;   // "@" stands for the tree's root, absolute
  int exitCode;
};

TEST(SkorviRestore, EndsInTheDirectoryItStartedIn) {
  const RestoreCase cases[] = {
      {"start/inner", "../../fonts", 0},   {"start", "@/fonts", 0},
      {"start", "c:@/fonts", 0},           {"fonts/pixel.lj", "..", 0},
      {"start/inner", "../../missing", 2},
  };
  std::string original = WorkingDir();
  for (const RestoreCase& c : cases) {
    SkorviTree tree;
    tree.File("fonts/pixel.lj/300dpi/pic.pk");
    tree.Dir("start/inner");
    std::string base = c.base;
    size_t at = base.find('@');
    if (at != std::string::npos) base.replace(at, 1, tree.Path(""));
    ASSERT_EQ(chdir(tree.Path(c.start).c_str()), 0);

    InProcessRun run = RunInProcess({base, "pixel.*", "pic.pk"}, tree.Path("out.txt"));

    EXPECT_EQ(run.exitCode, c.exitCode) << base;
    EXPECT_EQ(WorkingDir(), tree.Path(c.start)) << base;
    EXPECT_EQ(tree.Exists("fonts/pixel.lj/300dpi/pic.pk"), c.exitCode != 0) << base;
    if (c.exitCode == 0) {
      EXPECT_EQ(run.out, tree.Removed("fonts/pixel.lj/300dpi", "pic.pk")) << base;
    }
    ASSERT_EQ(chdir(original.c_str()), 0);
  }
}

}  // namespace
