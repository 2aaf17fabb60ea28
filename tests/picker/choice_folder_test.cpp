// Whole runs in-process over real folders: [d] and [p] name the folder the
// chosen file lies in (the mask's for a name from the menu), a folder that
// cannot be written ends the run before any screen opens and only when the
// template asks for it, and the long-name forms take masks and folders as
// long as the host's paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main_sequence.h"
#include "picker_test_support.h"
#include "platform/files.h"
#include "screens/key_codes.h"
#include "test_machine.h"

namespace {

using pickertest::TempFolder;

const char kTooDeep[] = "tamarlin: the folder is too deep for a DOS path\n";

// The DOS form of a host folder as the current directory gives it: the
// oracle the folders of the output are checked against.
std::string DosFormOf(const std::string& hostDir) {
  char previous[4096];
  if (getcwd(previous, sizeof previous) == nullptr) return "?";
  if (chdir(hostDir.c_str()) != 0) return "?";
  char bare[4096];
  std::string full = "?";
  if (LongBareCurrentDir(bare, sizeof bare) == 0) full = std::string("C:\\") + bare;
  if (chdir(previous) != 0) return "?";
  return full;
}

struct FolderRun {
  const char* what;
  std::string from;  // the current directory, below the temporary folder
  std::vector<std::string> params;
  std::vector<int> keys;
  int code;
  std::string output;  // {X} stands for DosFormOf(X), {host:X} for X's host path
  std::string error;
};

// Runs each case in the folder from "from"; a case with no keys must end
// before any screen asks for one.
void RunFolderCases(const TempFolder& root, const std::vector<FolderRun>& runs,
                    const std::vector<std::string>& folders) {
  for (const FolderRun& c : runs) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(chdir((root.path() + "/" + c.from).c_str()), 0);
    std::string expected = c.output;
    for (const std::string& folder : folders) {
      std::string host = root.path() + (folder.empty() ? "" : "/" + folder);
      for (size_t at; (at = expected.find("{host:" + folder + "}")) != std::string::npos;) {
        expected.replace(at, folder.size() + 7, host);
      }
      for (size_t at; (at = expected.find("{" + folder + "}")) != std::string::npos;) {
        expected.replace(at, folder.size() + 2, DosFormOf(host));
      }
    }
    testmachine::Reset();
    testmachine::SetParams(c.params);
    for (int key : c.keys) testmachine::TypeKey(key);
    EXPECT_EQ(RunPicker(), c.code);
    EXPECT_EQ(testmachine::Stdout(), expected);
    EXPECT_EQ(testmachine::Stderr(), c.error);
    EXPECT_EQ(testmachine::KeysLeft(), 0u);
    EXPECT_FALSE(testmachine::ScriptRanDry());
    ASSERT_EQ(chdir(root.path().c_str()), 0);
  }
}

// tamarlin C:\work\thesis\*.tex run from another folder names the listed
// file, not a file of that name in the current directory.
TEST(ChoiceFolder, AMenuNameLiesInTheMasksFolderATypedOneInTheCurrentDirectory) {
  TempFolder root;
  if (root.path().size() > 40) GTEST_SKIP() << "temporary directory too deep";
  root.AddFolder("work");
  root.AddFolder("work/thesis");
  root.AddFolder("data");
  root.AddFiles({"work/thesis/appendix.tex", "work/thesis/main.tex", "data/notes.tex"});
  std::string thesis = DosFormOf(root.path() + "/work/thesis");
  ASSERT_EQ(thesis.substr(0, 3), "C:\\");
  const std::string absolute = thesis + "\\*.tex";
  const std::string echo = "/c=echo+[dpne]";
  RunFolderCases(
      root,
      {
          {"an absolute mask", "data", {absolute, echo}, {kKeyEnter}, 0,
           "echo {work/thesis}\\appendix.tex\r\n", ""},
          {"drive and path apart", "data", {absolute, "/c=[d];[p]"}, {kKeyEnter}, 0,
           "C:\r\n" + thesis.substr(2) + "\\\r\n", ""},
          {"a relative mask with ..", "data", {"..\\work\\thesis\\*.tex", echo}, {kKeyEnter},
           0, "echo {work/thesis}\\appendix.tex\r\n", ""},
          {"slashes part folders as the search reads them", "data",
           {"../work/thesis/*.tex", echo}, {kKeyEnd, kKeyEnter}, 0,
           "echo {work/thesis}\\main.tex\r\n", ""},
          {"the drive alone is its current directory", "data", {"C:*.tex", echo}, {kKeyEnter},
           0, "echo {data}\\notes.tex\r\n", ""},
          {"no folder: the current directory", "data", {"*.tex", echo}, {kKeyEnter}, 0,
           "echo {data}\\notes.tex\r\n", ""},
          {"long names, DOS form", "data", {absolute, "/m=l", echo}, {kKeyEnter}, 0,
           "echo {work/thesis}\\appendix.tex\r\n", ""},
          {"long names, Unix form", "data", {absolute, "/m=u", echo}, {kKeyEnter}, 0,
           "echo {host:work/thesis}/appendix.tex\n", ""},
          {"the menu opened from the editor", "data", {absolute, "/e=1;5", echo},
           {kKeyDown, kKeyEnter}, 0, "echo {work/thesis}\\appendix.tex\r\n", ""},
          {"typed text stays in the current directory", "data",
           {absolute, "/e=1;5", echo}, {'x', '.', 't', 'e', 'x', kKeyEnter}, 0,
           "echo {data}\\x.tex\r\n", ""},
          {"typed text with a folder keeps it", "data", {absolute, "/e=1;5", echo},
           {'a', ':', 'x', kKeyEnter}, 0, "echo a:x\r\n", ""},
      },
      {"work/thesis", "data"});
}

// A folder whose DOS form is deeper than 63 characters: the DOS form
// cannot name it, and says so before anyone chooses; a template without
// [d] or [p] needs no folder at all, and the long-name forms reach as far
// as the host's paths.
TEST(ChoiceFolder, ADeepFolderEndsTheRunBeforeAnyScreenOnlyWhenTheTemplateNamesIt) {
  TempFolder root;
  if (root.path().size() > 40) GTEST_SKIP() << "temporary directory too deep";
  const std::string deep(70, 'd');
  root.AddFolder(deep);
  root.AddFiles({deep + "/readme.txt", "top.txt"});
  ASSERT_GT(DosFormOf(root.path() + "/" + deep).size(), size_t{3 + 63});
  const std::string mask = deep + "\\*.txt";  // 76 characters, a DOS mask
  RunFolderCases(
      root,
      {
          {"[dpne]", "", {mask, "/c=echo+[dpne]"}, {}, 5, "", kTooDeep},
          {"[p] alone, in capitals", "", {mask, "/c=echo;echo+[P]"}, {}, 5, "", kTooDeep},
          {"a bracket pair after the first is not expanded", "", {mask, "/c=[ne]+[d]"},
           {kKeyEnter}, 0, "readme.txt [d]\r\n", ""},
          {"name and extension only", "", {mask, "/c=set+MAIN=[]"}, {kKeyEnter}, 0,
           "set MAIN=readme.txt\r\n", ""},
          {"no template", "", {mask}, {kKeyEnter}, 0, "", ""},
          {"no file listed: the no-file box as before", "", {deep + "\\*.none", "/c=[dp]"},
           {kKeyEsc}, 1, "", ""},
          {"long names, DOS form: the host's limit", "", {mask, "/m=l", "/c=echo+[dpne]"},
           {kKeyEnter}, 0, "echo {" + deep + "}\\readme.txt\r\n", ""},
          {"long names, Unix form", "", {mask, "/m=u", "/c=echo+[dpne]"}, {kKeyEnter}, 0,
           "echo {host:" + deep + "}/readme.txt\n", ""},
          {"deep current directory, shallow mask", deep, {"..\\*.txt", "/c=echo+[dpne]"},
           {kKeyEnter}, 0, "echo {}\\top.txt\r\n", ""},
          {"deep current directory: the menu in it", deep, {"*.txt", "/c=echo+[dpne]"}, {}, 5,
           "", kTooDeep},
          {"deep current directory: the editor may take typed text", deep,
           {"..\\*.txt", "/e=1;5", "/c=echo+[dpne]"}, {}, 5, "", kTooDeep},
      },
      {deep, ""});
}

// Beyond 79 characters the DOS form lists nothing, as it always has; the
// long-name forms take the mask whole.
TEST(ChoiceFolder, TheLongNameFormsTakeMasksBeyondSeventyNineCharacters) {
  TempFolder root;
  const std::string folder(90, 'm');
  root.AddFolder(folder);
  root.AddFile(folder + "/My Notes.txt");
  const std::string mask = folder + "\\*.txt";
  RunFolderCases(root,
                 {
                     {"Unix form", "", {mask, "/m=u", "/c=[dpne]"}, {kKeyEnter}, 0,
                      "'{host:" + folder + "}/My Notes.txt'\n", ""},
                     {"long names, DOS form", "", {mask, "/m=l", "/c=[n]"}, {kKeyEnter}, 0,
                      "\"My Notes\"\r\n", ""},
                     {"DOS form", "", {mask, "/c=[n]"}, {kKeyEsc}, 1, "", ""},
                 },
                 {folder});
}

}  // namespace
