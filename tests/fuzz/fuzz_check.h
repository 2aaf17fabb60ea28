// What the picker's fuzz targets share: a failed check that libFuzzer sees
// as a crash (with the input saved as an artifact), and the lines of the
// captured standard output.
#ifndef TESTS_FUZZ_FUZZ_CHECK_H
#define TESTS_FUZZ_FUZZ_CHECK_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace fuzzcheck {

// A printable form of bytes for the report of a failed check: every byte
// but printable ASCII and the LF between parts of a report as \xNN.
inline std::string Shown(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if ((c >= 0x20 && c < 0x7F && c != '\\') || c == '\n') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// abort() is a deadly signal to libFuzzer: it prints the stack, saves the
// input and ends with a nonzero code.
[[noreturn]] inline void Fail(const char* what, const std::string& detail = std::string()) {
  fprintf(stderr, "\nFUZZ CHECK FAILED: %s\n%s\n", what, Shown(detail).c_str());
  fflush(stderr);
  abort();
}

inline void Check(bool ok, const char* what, const std::string& detail = std::string()) {
  if (!ok) Fail(what, detail);
}

// The lines of the output without their CR LF; every line must have one.
inline std::vector<std::string> LinesOf(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find("\r\n", start);
    Check(end != std::string::npos, "output ends without CR LF", output);
    std::string line = output.substr(start, end - start);
    // The inputs hold no LF, so one inside a line comes from the code.
    Check(line.find('\n') == std::string::npos, "LF inside a line", output);
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

inline bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// A cheap hash of the input, to choose where a simulated write fails
// without giving up part of the input for it.
inline uint32_t HashOf(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

}  // namespace fuzzcheck

#endif
