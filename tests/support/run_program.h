// A program of the suite run as a real process, as a batch file runs it: its
// standard output and error captured byte for byte, and its exit code.
#ifndef TESTS_SUPPORT_RUN_PROGRAM_H
#define TESTS_SUPPORT_RUN_PROGRAM_H

#include <string>
#include <vector>

struct RunResult {
  int exitCode = -1;  // 1000 + the signal's number when a signal ended it
  std::string out;    // empty when standard output went elsewhere
  std::string err;
};

struct RunOptions {
  std::string cwd;         // the directory it runs in; the test's own if empty
  std::string stdoutPath;  // a file (or /dev/full) for standard output
  int stdoutFd = -1;       // or a descriptor for it (a pipe)
  bool stdoutClosed = false;  // or none at all, as the shell's >&- leaves it
};

// Runs binary with args; standard input is /dev/null.
RunResult RunProgram(const std::string& binary, const std::vector<std::string>& args,
                     const RunOptions& options = {});

std::string ReadWholeFile(const std::string& path);

#endif
