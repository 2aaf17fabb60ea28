/*
 * Runs a program as a child process with fork and execv. In the child, standard input comes from
 * /dev/null, standard error goes to a temporary file, and standard output goes to a temporary
 * file, a given path or a given descriptor. The parent waits for the child, reads the captured
 * files back and unlinks them.
 */
#include "run_program.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

std::string TemporaryFile(const char* what) {
  std::string pattern = std::string("/tmp/suite-run-") + what + "-XXXXXX";
  // mkstemp creates the file to reserve its name and the descriptor is closed at once; the child
  // reopens it by name.
  int fd = mkstemp(pattern.data());
  if (fd >= 0) close(fd);
  return pattern;
}

}  // namespace

RunResult RunProgram(const std::string& binary, const std::vector<std::string>& args,
                     const RunOptions& options) {
  const bool captureOut = options.stdoutPath.empty() && options.stdoutFd < 0;
  const std::string outPath = captureOut ? TemporaryFile("out") : options.stdoutPath;
  const std::string errPath = TemporaryFile("err");
  pid_t child = fork();
  if (child == 0) {
    int out = options.stdoutFd >= 0 ? options.stdoutFd
                                    : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open("/dev/null", O_RDONLY);
    // 126 marks a setup failure before exec, and 127 that execv returned.
    if (out < 0 || err < 0 || in < 0) _exit(126);
    if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    // The close comes after dup2, so descriptor 1 is simply absent in the program.
    if (options.stdoutClosed) close(1);
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  RunResult result;
  // A child killed by SIGKILL (9) gives 1009.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  // Only the temporary capture file is deleted; a caller's stdoutPath is left in place.
  if (captureOut) {
    result.out = ReadWholeFile(outPath);
    unlink(outPath.c_str());
  }
  result.err = ReadWholeFile(errPath);
  unlink(errPath.c_str());
  return result;
}
