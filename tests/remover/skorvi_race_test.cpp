// skorvi while another process changes the tree it walks: a folder of the
// walk is swapped, again and again, with a link to a victim tree of the same
// shape, atomically or by renaming it away and putting a link in its place.
// Whatever the walk meets, not one file of the victim may go.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>

#include "skorvi_tree.h"

namespace {

const int kFolders = 2000;
const int kRunsPerCase = 8;

enum class Method { kExchange, kRenameAway };

struct RaceCase {
  const char* name;
  Method method;
  // Relative to the tree's root: the folder swapped, the victim folder its
  // link leads to, and where the real folder is while the link stands in its
  // place (the link's own place before an exchange).
  const char* swapped;
  const char* victim;
  const char* park;
};

void PrintTo(const RaceCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Folder(int i) {
  char name[16];
  snprintf(name, sizeof name, "d%04d", i);
  return name;
}

int CountFiles(const SkorviTree& tree, const std::string& dir) {
  int count = 0;
  for (int i = 0; i < kFolders; ++i) count += tree.Exists(dir + "/" + Folder(i) + "/x");
  return count;
}

// Swaps case.swapped with a link until told to stop, and leaves the real
// folder in its place at the end.
class Swapper {
 public:
  Swapper(const SkorviTree& tree, const RaceCase& c)
      : real_(tree.Path(c.swapped)),
        park_(tree.Path(c.park)),
        target_(tree.Path(c.victim)),
        method_(c.method) {
    if (method_ == Method::kExchange && symlink(target_.c_str(), park_.c_str()) != 0) {
      ADD_FAILURE() << "symlink";
    }
    thread_ = std::thread([this] { Run(); });
  }

  ~Swapper() {
    stop_ = true;
    thread_.join();
    if (method_ == Method::kExchange) unlink(park_.c_str());
  }

  int swaps() const { return swaps_; }

 private:
  void Run() {
    while (!stop_) {
      if (method_ == Method::kExchange) {
        // Twice, so the real folder is back where it was each time round.
        for (int i = 0; i < 2; ++i) {
          if (renameat2(AT_FDCWD, real_.c_str(), AT_FDCWD, park_.c_str(), RENAME_EXCHANGE) == 0) {
            ++swaps_;
          }
        }
      } else {
        if (rename(real_.c_str(), park_.c_str()) != 0) continue;
        if (symlink(target_.c_str(), real_.c_str()) == 0) {
          ++swaps_;
          unlink(real_.c_str());
        }
        rename(park_.c_str(), real_.c_str());
      }
    }
  }

  std::string real_, park_, target_;
  Method method_;
  std::atomic<bool> stop_{false};
  std::atomic<int> swaps_{0};
  std::thread thread_;
};

class SkorviRace : public testing::TestWithParam<RaceCase> {};

TEST_P(SkorviRace, NoFileOutsideTheTreeIsEverDeleted) {
  const RaceCase& c = GetParam();
  SkorviTree tree;
  for (int i = 0; i < kFolders; ++i) {
    tree.File("VT/" + Folder(i) + "/x");
    tree.File("VT/m1/" + Folder(i) + "/x");
  }
  int totalSwaps = 0;
  for (int run = 0; run < kRunsPerCase; ++run) {
    for (int i = 0; i < kFolders; ++i) tree.File("base/m1/" + Folder(i) + "/x");
    RunResult result;
    {
      Swapper swapper(tree, c);
      result = tree.Run({"base", "m*", "x"}, "", "/dev/null");
      totalSwaps += swapper.swaps();
    }
    EXPECT_EQ(result.exitCode, 0) << c.name << " run " << run;
    ASSERT_EQ(CountFiles(tree, "VT"), kFolders) << c.name << " run " << run;
    ASSERT_EQ(CountFiles(tree, "VT/m1"), kFolders) << c.name << " run " << run;
  }
  // The walk must really have met a changing tree.
  EXPECT_GT(totalSwaps, 0) << c.name;
}

// At the first level the folder the mask matches is swapped; at the second
// one a folder inside it, parked inside the victim tree, so that a walk that
// climbs back from it by its path lands there.
const RaceCase kCases[] = {
    {"FirstLevelExchanged", Method::kExchange, "base/m1", "VT", "swap-link"},
    {"FirstLevelRenamedAway", Method::kRenameAway, "base/m1", "VT", "parked"},
    {"SecondLevelExchanged", Method::kExchange, "base/m1/d0100", "VT/m1", "VT/swap-link"},
    {"SecondLevelRenamedAway", Method::kRenameAway, "base/m1/d0100", "VT/m1", "VT/parked"},
};

INSTANTIATE_TEST_SUITE_P(Swaps, SkorviRace, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RaceCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
