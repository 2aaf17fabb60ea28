// The Unix form's quoting against real shells: words made of random bytes
// (every byte a file name may hold) are quoted, assigned and printed back
// by sh and by bash, which must give back exactly the same bytes.
#include "output/shell_quoting.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Quoted(const std::string& word) {
  static CommandLine line;
  line.Clear();
  AppendShellWord(word.data(), static_cast<uint16_t>(word.size()), line);
  EXPECT_FALSE(line.Overflowed);
  return std::string(line.Chars, line.Length);
}

// Runs script with shell in an empty folder; its standard output, and
// whether the folder is still empty afterwards.
std::string RunShell(const std::string& shell, const std::string& script, bool& nothingMade) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quoting-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) abort();
  std::string scriptPath = pattern + ".sh";
  std::ofstream(scriptPath, std::ios::binary) << script;
  std::string command = "cd '" + pattern + "' && " + shell + " '" + scriptPath + "'";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  nothingMade = std::filesystem::is_empty(pattern);
  std::filesystem::remove_all(pattern);
  std::filesystem::remove(scriptPath);
  return out;
}

TEST(ShellQuoting, PlainWordsStandAsTheyAreAndOthersAreSingleQuoted) {
  EXPECT_EQ(Quoted("/home/user/Chapter-1_v2.tex"), "/home/user/Chapter-1_v2.tex");
  EXPECT_EQ(Quoted("a@b%c+d=e:f,g"), "a@b%c+d=e:f,g");
  EXPECT_EQ(Quoted(""), "");
  EXPECT_EQ(Quoted("my thesis.tex"), "'my thesis.tex'");
  EXPECT_EQ(Quoted("a'b"), "'a'\\''b'");
  EXPECT_EQ(Quoted("~x"), "'~x'");
}

TEST(ShellQuoting, ShGivesBackEveryByteOfRandomNames) {
  std::mt19937 random(20261213);
  // Hostile bytes more often than the rest.
  const std::string hostile = "'\"\\$`;&|<>(){}[]*?~!#\t\n\r =%";
  std::vector<std::string> words;
  for (int w = 0; w < 300; ++w) {
    std::string word;
    int length = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) {
      char c = random() % 2 == 0 ? hostile[random() % hostile.size()]
                                 : static_cast<char>(1 + random() % 255);
      word += c == '/' ? 'x' : c;
    }
    words.push_back(word);
  }
  words.push_back("$(touch PWNED).tex");
  words.push_back("`touch PWNED`");
  std::string script;
  std::string expected;
  for (size_t w = 0; w < words.size(); ++w) {
    script += "v=" + Quoted(words[w]) + "\nprintf '%s|' \"$v\"\n";
    expected += words[w] + "|";
  }
  for (const char* shell : {"sh", "bash"}) {
    SCOPED_TRACE(shell);
    bool nothingMade = false;
    EXPECT_TRUE(RunShell(shell, script, nothingMade) == expected);
    EXPECT_TRUE(nothingMade);
  }
}

}  // namespace
