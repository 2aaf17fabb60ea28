// Fuzz target: the command lines written for a chosen name. The input is the
// selected name up to the first LF (up to a NUL, cut to its 79 characters, as
// the menu or the line editor could give it), then the command template up to
// the next LF (cut to its 255 characters); WriteCommands runs on them in the
// real current directory.
//
// Each run is checked by the form of its lines (CR LF after each, at most
// 255 characters, an error line only last and starting "Error in command: ")
// and against a plain model of the expansion over std::string (a "%" of the
// name doubled, as a batch file must read it), which also proves that no
// field of the options or the choice changed (the template is read, not consumed).
// Each run that wrote something is repeated with standard output failing
// part way.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "core/run_status.h"
#include "output/command_output.h"
#include "fuzz_check.h"
#include "chosen_name.h"
#include "settings/picker_options.h"
#include "platform/files.h"
#include "platform/process.h"
#include "test_machine.h"

using fuzzcheck::Check;
using fuzzcheck::Fail;

namespace {

const char kErrorPrefix[] = "Error in command: ";

struct Model {
  RunStatus status = kRunGoesOn;
  std::vector<std::string> lines;
};

bool HasFlag(const std::string& flags, char lower) {
  return flags.find(lower) != std::string::npos ||
         flags.find(static_cast<char>(lower - 32)) != std::string::npos;
}

Model ModelWriteCommands(const std::string& selected, std::string commands) {
  // The directory part ends at the last "\" or ":", the name at the first
  // "." after it; each part is cut to its size, the next one still starts
  // where the whole one ended.
  size_t nameStart = selected.find_last_of("\\:");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t extStart = selected.find('.', nameStart);
  if (extStart == std::string::npos) extStart = selected.size();
  std::string dir = selected.substr(0, nameStart).substr(0, 67);
  std::string name = selected.substr(nameStart, extStart - nameStart).substr(0, 8);
  std::string ext = selected.substr(extStart).substr(0, 4);
  if (dir.empty()) {
    char current[kFullDirSize];
    FullCurrentDir(0, current);
    dir = (std::string(current) + "\\").substr(0, 67);
  }
  std::string drive = dir.substr(0, 2);
  std::string path = dir.size() > 2 ? dir.substr(2) : std::string();
  std::string bareName;
  for (char c : name) {
    if (c != ' ') bareName += c;
  }

  Model m;
  while (!commands.empty()) {
    size_t semicolon = commands.find(';');
    std::string piece = commands.substr(0, semicolon);
    commands = semicolon == std::string::npos ? std::string() : commands.substr(semicolon + 1);
    for (char& c : piece) {
      if (c == '+') c = ' ';
    }
    size_t open = piece.find('[');
    size_t close = piece.find(']');
    bool hasOpen = open != std::string::npos;
    bool hasClose = close != std::string::npos;
    if (hasOpen && hasClose && open < close) {
      std::string flags = piece.substr(open + 1, close - open - 1).substr(0, 4);
      if (flags.empty()) flags = "NE";
      std::string insert;
      if (HasFlag(flags, 'd')) insert += drive;
      if (HasFlag(flags, 'p')) insert += path;
      if (HasFlag(flags, 'n')) insert += bareName;
      if (HasFlag(flags, 'e')) insert += ext;
      std::string doubled;
      for (char c : insert) doubled += c == '%' ? std::string("%%") : std::string(1, c);
      piece = (piece.substr(0, open) + doubled + piece.substr(close + 1)).substr(0, 255);
    } else if (hasOpen || hasClose) {
      m.lines.push_back(kErrorPrefix + piece);
      m.status = kRunEndsWithMessage;
      return m;
    }
    if (!piece.empty()) m.lines.push_back(piece);
  }
  return m;
}

template <uint8_t kMax>
std::string Str(const ShortText<kMax>& text) {
  Check(text.Length <= kMax, "a text field longer than its maximum");
  return std::string(text.Chars, text.Length);
}

// The lines by their form alone.
void CheckOutputForm(RunStatus status, const std::string& output) {
  std::vector<std::string> lines = fuzzcheck::LinesOf(output);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    Check(!line.empty(), "an empty command line", output);
    bool error = fuzzcheck::StartsWith(line, kErrorPrefix);
    bool last = i + 1 == lines.size();
    if (error && last && status == kRunEndsWithMessage) {
      Check(line.size() <= sizeof kErrorPrefix - 1 + 255, "error piece over 255", line);
    } else {
      // A command may itself begin like the error line; only the status
      // tells them apart.
      Check(line.size() <= 255, "command line over 255 characters", line);
    }
  }
  if (status == kRunEndsWithMessage) {
    Check(!lines.empty() && fuzzcheck::StartsWith(lines.back(), kErrorPrefix),
          "exit code 3 without an error line last", output);
  }
}

// The options and the choice, byte for byte: the output only reads them,
// so a store past the end of one text (which AddressSanitizer cannot see
// inside a record) or into the template shows as a change.
struct RecordBytes {
  unsigned char options[sizeof(PickerOptionsRecord)];
  unsigned char chosen[sizeof(ChosenNameRecord)];
  void Take() {
    memcpy(options, &PickerOptions, sizeof options);
    memcpy(chosen, &ChosenName, sizeof chosen);
  }
  bool operator==(const RecordBytes& other) const {
    return memcmp(options, other.options, sizeof options) == 0 &&
           memcmp(chosen, other.chosen, sizeof chosen) == 0;
  }
};

RunStatus Write(const std::string& selected, const std::string& commands, size_t failAfter) {
  testmachine::Reset();
  testmachine::FailStdoutAfter(failAfter);
  SetDefaults();
  ChosenName.Name.Assign(selected.data(), static_cast<uint16_t>(selected.size()));
  PickerOptions.CommandTemplate.Assign(commands.data(), static_cast<uint16_t>(commands.size()));
  RecordBytes start;
  start.Take();
  RunStatus status = WriteCommands();
  RecordBytes end;
  end.Take();
  Check(start == end, "WriteCommands changed the options or the choice");
  Check(RunEndCode() == 0, "WriteCommands ended the run itself");
  Check(testmachine::HeapBlocksOutstanding() == 0 && testmachine::HeapFreeMismatches() == 0,
        "WriteCommands took heap blocks");
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t lineEnd = input.find('\n');
  std::string selected = input.substr(0, lineEnd);
  std::string commands;
  if (lineEnd != std::string::npos) {
    commands = input.substr(lineEnd + 1);
    commands = commands.substr(0, commands.find('\n')).substr(0, 255);
  }
  selected = selected.substr(0, selected.find('\0')).substr(0, 79);

  RunStatus status = Write(selected, commands, SIZE_MAX);
  const std::string output = testmachine::Stdout();
  Check(status == kRunGoesOn || status == kRunEndsWithMessage, "status neither 0 nor 3",
        std::to_string(status));
  CheckOutputForm(status, output);

  Model model = ModelWriteCommands(selected, commands);
  std::string expected;
  for (const std::string& line : model.lines) expected += line + "\r\n";
  if (status != model.status || output != expected) {
    Fail("output differs from the model", "name [" + selected + "] template [" + commands +
                                              "]\ngot [" + output + "] status " +
                                              std::to_string(status) + "\nexpected [" + expected +
                                              "] status " + std::to_string(model.status));
  }
  Check(testmachine::Stderr().empty(), "standard error written", testmachine::Stderr());

  // The same run with standard output failing part way: the run ends with
  // the write-failure status and nothing after the failure is written.
  if (!output.empty()) {
    size_t failAfter = fuzzcheck::HashOf(data, size) % output.size();
    status = Write(selected, commands, failAfter);
    Check(status == kRunOutputFailed, "status after a failed write", std::to_string(status));
    const std::string& written = testmachine::Stdout();
    Check(written.size() <= failAfter && output.compare(0, written.size(), written) == 0,
          "written past a failed write", written);
    Check(!testmachine::Stderr().empty(), "a failed write not reported");
  }
  return 0;
}
