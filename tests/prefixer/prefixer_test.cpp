#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Every test runs against both builds of the filter.
class PrefixerTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/prefixer_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }

  std::string InputFile(const std::string& bytes) {
    std::string path = PathOf("input.txt");
    WriteFile(path, bytes);
    return path;
  }

  // Runs the filter with the given arguments; standard output is captured,
  // or goes to stdoutPath, or to stdoutFd when that is given.
  RunResult Run(const std::vector<std::string>& args, std::string stdoutPath = "",
                int stdoutFd = -1, bool stdoutClosed = false) {
    RunOptions options;
    options.stdoutPath = stdoutPath;
    options.stdoutFd = stdoutFd;
    options.stdoutClosed = stdoutClosed;
    return RunProgram(GetParam(), args, options);
  }

  RunResult Filter(const std::string& input, const std::optional<std::string>& prefix) {
    std::vector<std::string> args = {InputFile(input)};
    if (prefix) args.push_back(*prefix);
    return Run(args);
  }

  std::string dir_;
};

std::string Repeat(char c, size_t count) {
  return std::string(count, c);
}

// What the filter must write, worked out one character at a time.
std::string ExpectedOutput(const std::string& input, const std::optional<std::string>& prefix) {
  size_t pos = 0;
  auto readChar = [&](unsigned char& c) {
    while (pos < input.size() && input[pos] == '\r') ++pos;
    if (pos == input.size() || input[pos] == '\x1a') return false;
    c = static_cast<unsigned char>(input[pos++]);
    return true;
  };
  std::string out;
  std::string carried;
  bool endOfInput = false;
  while (!endOfInput) {
    std::string piece = carried;
    carried.clear();
    while (piece.size() < 127) {
      unsigned char c;
      if (!readChar(c)) {
        endOfInput = true;
        break;
      }
      if (c == '\n') break;
      if (c != '%') {
        piece += static_cast<char>(c);
      } else if (piece.size() == 126) {
        carried = "%%";
        break;
      } else {
        piece += "%%";
      }
    }
    if (prefix && !piece.empty()) out += *prefix + " ";
    out += piece + "\r\n";
  }
  return out;
}

struct EdgeCase {
  const char* what;
  std::string input;
  std::optional<std::string> prefix;
  std::string expected;
};

TEST_P(PrefixerTest, EdgeCases) {
  const std::string x126 = Repeat('x', 126);
  const std::string x127 = Repeat('x', 127);
  const EdgeCase cases[] = {
      {"empty file", "", "P", "\r\n"},
      {"last line without line feed", "a\nb", "P", "P a\r\nP b\r\n"},
      {"last line with line feed", "a\nb\n", "P", "P a\r\nP b\r\n\r\n"},
      {"percent doubled, prefix in front", "100% sure\n", "echo", "echo 100%% sure\r\n\r\n"},
      {"percent doubled, no prefix", "%a%%\n", std::nullopt, "%%a%%%%\r\n\r\n"},
      {"empty line has no prefix", "a\n\nb", "P", "P a\r\n\r\nP b\r\n"},
      {"no prefix", "a\n\nb", std::nullopt, "a\r\n\r\nb\r\n"},
      {"empty prefix still gives its blank", "a\n\n", "", " a\r\n\r\n\r\n"},
      {"prefix of several words, percent kept single", "a", "echo 5% off", "echo 5% off a\r\n"},
      {"200 characters give 127 and 73", Repeat('y', 200), "P",
       "P " + Repeat('y', 127) + "\r\nP " + Repeat('y', 73) + "\r\n"},
      {"127 characters and a line feed add an empty line", x127 + "\nb", "P",
       "P " + x127 + "\r\n\r\nP b\r\n"},
      {"127 characters at the end add an empty line", x127, "P", "P " + x127 + "\r\n\r\n"},
      {"128 characters", x127 + "z", "P", "P " + x127 + "\r\nP z\r\n"},
      {"percent at 126 opens the next line", x126 + "%b\n", "P", "P " + x126 + "\r\nP %%b\r\n\r\n"},
      {"percent at 125 fills the line", Repeat('x', 125) + "%\nb", "P",
       "P " + Repeat('x', 125) + "%%\r\n\r\nP b\r\n"},
      {"percent after a split", x127 + "%", "P", "P " + x127 + "\r\nP %%\r\n"},
      {"run of percent signs across the limit", Repeat('x', 100) + Repeat('%', 20) + "\n", "P",
       "P " + Repeat('x', 100) + Repeat('%', 26) + "\r\nP " + Repeat('%', 14) + "\r\n\r\n"},
      {"carriage returns dropped", "a\r\n\rb\rc\r\n\r", "P", "P a\r\nP bc\r\n\r\n"},
      {"carriage returns do not count", Repeat('x', 100) + Repeat('\r', 50) + "y", std::nullopt,
       Repeat('x', 100) + "y\r\n"},
      {"Ctrl-Z ends the data",
       "a\nb\x1a"
       "c\nd",
       "P", "P a\r\nP b\r\n"},
      {"Ctrl-Z after a line feed",
       "a\n\x1a"
       "b",
       "P", "P a\r\n\r\n"},
      {"Ctrl-Z first",
       "\x1a"
       "abc",
       "P", "\r\n"},
      {"byte 0xFF copied, also last",
       "\xff"
       "a\n\xff",
       "P",
       "P \xff"
       "a\r\nP \xff\r\n"},
      {"NUL byte copied", std::string("a\0b", 3), std::nullopt, std::string("a\0b\r\n", 5)},
  };
  for (const EdgeCase& c : cases) {
    RunResult r = Filter(c.input, c.prefix);
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(r.out, c.expected) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
  }
}

TEST_P(PrefixerTest, ArgumentsBeyondTheSecondAreIgnored) {
  RunResult r = Run({InputFile("a\n"), "P", "extra", "more"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "P a\r\n\r\n");
}

// A directory cannot be opened as a file on DOS, so it counts as missing.
TEST_P(PrefixerTest, MissingArgumentOrFileEndsQuietly) {
  ASSERT_EQ(mkdir(PathOf("folder").c_str(), 0755), 0);
  const std::vector<std::vector<std::string>> runs = {
      {}, {PathOf("no such file")}, {PathOf("no such file"), "P"}, {""}, {PathOf("folder"), "P"},
      {dir_}};
  for (const auto& args : runs) {
    RunResult r = Run(args);
    EXPECT_EQ(r.exitCode, 0) << args.size();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
}

// A read that fails (the process's own memory at address 0 opens but cannot
// be read) ends the run with code 2 and a line naming the file; nothing
// reaches standard output.
TEST_P(PrefixerTest, FailedReadEndsWithCode2) {
  const std::string unreadable = "/proc/self/mem";
  RunResult r = Run({unreadable, "P"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(unreadable), std::string::npos) << r.err;
  EXPECT_EQ(r.err.back(), '\n');
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
}

// Output that cannot be written is an error, whether the failure comes while
// copying (a large file) or only when the last output is flushed (a small
// one), on a full device or a standard output closed at the start (>&-),
// which the input file must never stand in for.
TEST_P(PrefixerTest, FailedWriteEndsWithCode2) {
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + " 100%\n";
  const std::string inputs[] = {"", "a\n", big};
  for (const char* sink : {"/dev/full", "closed"}) {
    for (const std::string& input : inputs) {
      for (const char* prefix : {"P", (const char*)nullptr}) {
        SCOPED_TRACE(std::string(sink) + ", input size " + std::to_string(input.size()) +
                     (prefix ? ", prefix" : ""));
        std::vector<std::string> args = {InputFile(input)};
        if (prefix) args.push_back(prefix);
        RunResult r;
        if (std::string(sink) == "closed") {
          r = Run(args, "", -1, true);
        } else {
          r = Run(args, sink);
        }
        EXPECT_EQ(r.exitCode, 2);
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
      }
    }
  }
}

// A pipe whose reader has gone (`prefixer big.txt echo | head -2`) ends the
// filter as it ends cat: by SIGPIPE, with nothing on standard error, whether
// the reader left before the first write or after reading a part, and also
// for an empty file (its one CR LF meets the closed pipe).
TEST_P(PrefixerTest, ClosedPipeEndsQuietlyAsCatDoes) {
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\n";
  struct PipeCase {
    const char* what;
    std::string input;
    size_t readFirst;  // bytes the reader takes before it goes
    int exitCode;
  };
  const PipeCase cases[] = {
      {"reader gone at once, big file", big, 0, 1000 + SIGPIPE},
      {"reader gone at once, one line", "a\n", 0, 1000 + SIGPIPE},
      {"reader takes a part, then goes", big, 100, 1000 + SIGPIPE},
      {"empty file", "", 0, 1000 + SIGPIPE},
  };
  for (const PipeCase& c : cases) {
    SCOPED_TRACE(c.what);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    if (c.readFirst == 0) close(fds[0]);
    // A reader that takes a part runs beside the filter; the filter's
    // writes after it has gone find the pipe closed.
    RunResult r;
    if (c.readFirst == 0) {
      r = Run({InputFile(c.input), "echo"}, "", fds[1]);
    } else {
      pid_t reader = fork();
      ASSERT_GE(reader, 0);
      if (reader == 0) {
        close(fds[1]);
        char part[4096];
        size_t got = 0;
        while (got < c.readFirst) {
          ssize_t n = read(fds[0], part, sizeof part < c.readFirst - got ? sizeof part : c.readFirst - got);
          if (n <= 0) break;
          got += static_cast<size_t>(n);
        }
        _exit(0);
      }
      close(fds[0]);
      r = Run({InputFile(c.input), "echo"}, "", fds[1]);
      waitpid(reader, nullptr, 0);
    }
    close(fds[1]);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, "");
  }
}

// Random files full of the bytes that matter, each larger than the chunks the
// file is read in, so that pieces straddle chunk and buffer boundaries.
std::string RandomInput(std::mt19937& random) {
  std::uniform_int_distribution<int> sizeOf(0, 200000);
  std::uniform_int_distribution<int> pick(0, 99);
  size_t size = static_cast<size_t>(sizeOf(random));
  // Most files have no Ctrl-Z; some have one somewhere.
  bool allowCtrlZ = pick(random) < 30;
  // Some files hold mostly long lines, others mostly short ones.
  int lineFeedChance = pick(random) < 50 ? 1 : 8;
  std::string s;
  s.reserve(size);
  while (s.size() < size) {
    int p = pick(random);
    if (p < lineFeedChance) {
      s += '\n';
    } else if (p == 99 && pick(random) < 10) {
      s += std::string(static_cast<size_t>(pick(random) % 40), '%');
    } else if (p < 15) {
      s += '%';
    } else if (p < 20) {
      s += '\r';
    } else if (p < 22) {
      s += '\xff';
    } else if (p < 23 && allowCtrlZ && pick(random) < 2) {
      s += '\x1a';
    } else if (p < 25) {
      s += "\r\n";
    } else {
      s += static_cast<char>('a' + p % 26);
    }
  }
  return s;
}

TEST_P(PrefixerTest, RandomFilesKeepTheirTextAndLineLimit) {
  std::mt19937 random(20260101);
  const std::optional<std::string> prefixes[] = {std::nullopt, "", "P", "echo two",
                                                 std::string(5000, 'L') + "%"};
  for (int round = 0; round < 40; ++round) {
    std::string input = RandomInput(random);
    const std::optional<std::string>& prefix = prefixes[round % 5];
    SCOPED_TRACE("round " + std::to_string(round) + ", input size " + std::to_string(input.size()));
    RunResult r = Filter(input, prefix);
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.err, "");

    std::string text;  // the input as a text-mode read delivers it, without line feeds
    for (char c : input) {
      if (c == '\x1a') break;
      if (c != '\r' && c != '\n') text += c;
    }
    std::string rebuilt;
    size_t start = 0;
    while (start < r.out.size()) {
      size_t end = r.out.find("\r\n", start);
      ASSERT_NE(end, std::string::npos) << "unterminated last line";
      std::string line = r.out.substr(start, end - start);
      start = end + 2;
      if (prefix && !line.empty()) {
        ASSERT_EQ(line.compare(0, prefix->size() + 1, *prefix + " "), 0) << line;
        line.erase(0, prefix->size() + 1);
      }
      ASSERT_LE(line.size(), 127u);
      ASSERT_EQ(line.find_first_of("\r\n\x1a"), std::string::npos);
      for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
          rebuilt += line[i];
        } else {
          ASSERT_TRUE(i + 1 < line.size() && line[i + 1] == '%') << "a percent sign left single";
          rebuilt += '%';
          ++i;
        }
      }
    }
    ASSERT_EQ(rebuilt, text);
    ASSERT_EQ(r.out, ExpectedOutput(input, prefix));
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, PrefixerTest,
                         ::testing::Values(PREFIXER_BINARY, PREFIXER_WORD_BLOCKS_BINARY),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return info.index == 0 ? std::string("AsBuilt")
                                                  : std::string("WordBlocks");
                         });

}  // namespace
