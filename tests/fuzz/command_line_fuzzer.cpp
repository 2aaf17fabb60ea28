// Fuzz target: the picker's command line. The input is split into
// parameters at NUL and LF bytes (at most kMaxParams of them; an empty input
// is a command line without parameters), set on the test machine, and read by
// SetDefaults and ParseCommandLine.
//
// Beyond "no crash and no sanitizer finding", every run is checked against a
// plain model of the option rules written over std::string: the status, the
// exact output and every settings field. A store that ran past one text field
// into the next, which AddressSanitizer cannot see inside one record, shows
// up there as a changed neighbour. Each run that wrote something is repeated
// with standard output failing part way, which must end the run with the
// write-failure status and nothing written after the failure.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "core/run_status.h"
#include "chosen_name.h"
#include "settings/command_line.h"
#include "fuzz_check.h"
#include "settings/picker_options.h"
#include "platform/process.h"
#include "test_machine.h"

using fuzzcheck::Check;
using fuzzcheck::Fail;

namespace {

// What the picker's settings should be after the command line, over
// std::string, with the field defaults.
struct ModelSettings {
  RunStatus status = kRunGoesOn;
  std::string output;
  bool help = false;
  std::string fileMask = "*.*";
  std::string initialName;
  std::string modeLetters = "NE";
  std::string commandTemplate;
  std::string editTitle;
  uint8_t frameAttr = 0x70, itemAttr = 0x70, currentAttr = 0x30, editAttr = 0x1E,
          messageAttr = 0x4E;
  int16_t menuTop = 10, menuLeft = 40, frameStyle = 1, editTop = 0, editLeft = 0, editWidth = 12,
          menuRows = 10;
  std::string frameChars = "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9";
};

std::vector<std::string> SplitParams(const uint8_t* data, size_t size) {
  std::vector<std::string> params;
  if (size == 0) return params;
  params.emplace_back();
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 || data[i] == '\n') {
      if (params.size() == kMaxParams) break;
      params.emplace_back();
    } else {
      params.back() += static_cast<char>(data[i]);
    }
  }
  return params;
}

int DigitValue(char c, int base) {
  int value = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                     : -1;
  return value < base ? value : -1;
}

// An optional sign, then decimal digits (at most 2147483647) or "$" and
// hexadecimal digits (at most 32 bits); the low 16 bits of the value.
bool ModelNumber(const std::string& item, int16_t& number) {
  size_t i = 0;
  bool negative = false;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) negative = item[i++] == '-';
  bool hex = i < item.size() && item[i] == '$';
  if (hex) ++i;
  if (i == item.size()) return false;
  const uint64_t most = hex ? 0xFFFFFFFFull : 2147483647ull;
  uint64_t value = 0;
  for (; i < item.size(); ++i) {
    int digit = DigitValue(item[i], hex ? 16 : 10);
    if (digit < 0) return false;
    value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    if (value > most) return false;
  }
  if (negative) value = 0 - value;
  number = static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
  return true;
}

// Takes the numbers off the ";" list into the fields, each only while the
// list is not empty. False after the error line.
bool ModelNumbers(ModelSettings& m, std::string& list, const std::vector<int16_t*>& words,
                  const std::vector<uint8_t*>& bytes) {
  size_t count = words.size() + bytes.size();
  for (size_t k = 0; k < count && !list.empty(); ++k) {
    size_t semicolon = list.find(';');
    std::string item = list.substr(0, semicolon);
    list = semicolon == std::string::npos ? std::string() : list.substr(semicolon + 1);
    int16_t number;
    if (!ModelNumber(item, number)) {
      m.output += "Invalid number: " + item + "\r\n";
      m.status = kRunEndsWithMessage;
      return false;
    }
    if (k < words.size()) {
      *words[k] = number;
    } else {
      *bytes[k - words.size()] = static_cast<uint8_t>(number & 0xFF);
    }
  }
  return true;
}

bool ModelOption(ModelSettings& m, std::string text) {
  if (text.empty()) return true;
  if (text[0] == '-' || text[0] == '/') text.erase(0, 1);
  if (text.size() < 2 || text[1] != '=') {
    m.output += "Missing =\r\n";
    m.status = kRunEndsWithMessage;
    return false;
  }
  char letter = text[0] >= 'A' && text[0] <= 'Z' ? static_cast<char>(text[0] + 32) : text[0];
  std::string value = text.substr(2);
  switch (letter) {
    case 'i':
      m.initialName = value.substr(0, 255);
      return true;
    case 'm':
      m.modeLetters = value.substr(0, 4);
      return true;
    case 'c':
      m.commandTemplate = value;
      return true;
    case 'p':
      return ModelNumbers(m, value, {&m.menuLeft, &m.menuTop, &m.menuRows, &m.frameStyle},
                          {&m.frameAttr, &m.itemAttr, &m.currentAttr, &m.messageAttr});
    case 'e':
      if (!ModelNumbers(m, value, {&m.editLeft, &m.editTop, &m.editWidth}, {&m.editAttr})) {
        return false;
      }
      if (!value.empty()) m.editTitle = value;
      return true;
    default:
      m.output += std::string("Unrecognized Parm ") + letter + "\r\n";
      m.status = kRunEndsWithMessage;
      return false;
  }
}

ModelSettings ModelCommandLine(const std::vector<std::string>& params) {
  ModelSettings m;
  if (params.empty()) {
    m.help = true;
    m.status = kRunEndsWithMessage;
    return m;
  }
  m.fileMask = params[0].substr(0, 79);
  // Each parameter becomes a picker text of at most 255 characters.
  for (size_t i = 1; i < params.size(); ++i) {
    if (!ModelOption(m, params[i].substr(0, 255))) return m;
  }
  m.frameChars = m.frameStyle == 2   ? "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC"
                 : m.frameStyle == 1 ? "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9"
                                     : std::string(8, ' ');
  for (char& c : m.editTitle) {
    if (c == '+') c = ' ';
  }
  return m;
}

template <uint8_t kMax>
std::string Str(const ShortText<kMax>& text) {
  Check(text.Length <= kMax, "a text field longer than its maximum");
  return std::string(text.Chars, text.Length);
}

void CheckText(const char* field, const std::string& actual, const std::string& expected) {
  if (actual != expected) Fail(field, "got [" + actual + "] expected [" + expected + "]");
}

void CheckNumber(const char* field, int actual, int expected) {
  if (actual != expected) {
    Fail(field, "got " + std::to_string(actual) + " expected " + std::to_string(expected));
  }
}

void CheckSettings(const ModelSettings& m) {
  const PickerOptionsRecord& s = PickerOptions;
  CheckText("FileMask", Str(s.FileMask), m.fileMask);
  CheckText("InitialName", Str(s.InitialName), m.initialName);
  CheckText("ModeLetters", Str(s.ModeLetters), m.modeLetters);
  CheckText("CommandTemplate", Str(s.CommandTemplate), m.commandTemplate);
  CheckText("ChosenName", Str(ChosenName.Name), "");
  CheckText("EditTitle", Str(s.EditTitle), m.editTitle);
  CheckText("FrameChars", std::string(s.FrameChars, kFrameCharCount), m.frameChars);
  CheckNumber("TitleAttr", s.TitleAttr, 0x70);
  CheckNumber("FrameAttr", s.FrameAttr, m.frameAttr);
  CheckNumber("ItemAttr", s.ItemAttr, m.itemAttr);
  CheckNumber("CurrentAttr", s.CurrentAttr, m.currentAttr);
  CheckNumber("EditAttr", s.EditAttr, m.editAttr);
  CheckNumber("MessageAttr", s.MessageAttr, m.messageAttr);
  CheckNumber("MenuTop", s.MenuTop, m.menuTop);
  CheckNumber("MenuLeft", s.MenuLeft, m.menuLeft);
  CheckNumber("NameWidth", s.NameWidth, 12);
  CheckNumber("FrameStyle", s.FrameStyle, m.frameStyle);
  CheckNumber("EditTop", s.EditTop, m.editTop);
  CheckNumber("EditLeft", s.EditLeft, m.editLeft);
  CheckNumber("EditWidth", s.EditWidth, m.editWidth);
  CheckNumber("MenuRows", s.MenuRows, m.menuRows);
}

// The output by its form alone: nothing on success; on the end with a
// message either the 15 help lines of 59 characters, or one line of a
// documented form.
void CheckOutputForm(RunStatus status, const std::string& output, bool noParams) {
  std::vector<std::string> lines = fuzzcheck::LinesOf(output);
  if (status == kRunGoesOn) {
    Check(lines.empty(), "output from a command line that was read", output);
    return;
  }
  if (noParams) {
    Check(lines.size() == 15, "help is not 15 lines", output);
    for (const std::string& line : lines) Check(line.size() == 59, "help line not 59 wide", line);
    Check(fuzzcheck::StartsWith(lines[0], "Tamarlin "), "help line 1", lines[0]);
    return;
  }
  Check(lines.size() == 1, "an error must be one line", output);
  const std::string& line = lines[0];
  if (line == "Missing =") return;
  if (fuzzcheck::StartsWith(line, "Unrecognized Parm ")) {
    Check(line.size() == 19, "Unrecognized Parm takes one letter", line);
    char letter = line[18];
    Check(std::string("imcpe").find(letter) == std::string::npos && (letter < 'A' || letter > 'Z'),
          "Unrecognized Parm names a known or upper-case letter", line);
    return;
  }
  if (fuzzcheck::StartsWith(line, "Invalid number: ")) {
    Check(line.find(';', 16) == std::string::npos, "a number item holds ;", line);
    return;
  }
  Fail("an undocumented line", line);
}

RunStatus ReadCommandLine(const std::vector<std::string>& params, size_t failAfter) {
  testmachine::Reset();
  testmachine::SetParams(params);
  testmachine::FailStdoutAfter(failAfter);
  SetDefaults();
  RunStatus status = ParseCommandLine();
  Check(RunEndCode() == 0, "the command line ended the run itself");
  Check(testmachine::HeapBlocksOutstanding() == 0 && testmachine::HeapFreeMismatches() == 0,
        "the command line took heap blocks");
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> params = SplitParams(data, size);
  RunStatus status = ReadCommandLine(params, SIZE_MAX);
  Check(status == kRunGoesOn || status == kRunEndsWithMessage, "status neither goes on nor 3",
        std::to_string(status));
  const std::string output = testmachine::Stdout();
  CheckOutputForm(status, output, params.empty());

  ModelSettings model = ModelCommandLine(params);
  CheckNumber("status", status, model.status);
  if (!model.help) CheckText("output", output, model.output);
  CheckSettings(model);
  Check(testmachine::Stderr().empty(), "standard error written", testmachine::Stderr());

  // The same command line with standard output failing part way.
  if (!output.empty()) {
    size_t failAfter = fuzzcheck::HashOf(data, size) % output.size();
    status = ReadCommandLine(params, failAfter);
    CheckNumber("status after a failed write", status, kRunOutputFailed);
    const std::string& written = testmachine::Stdout();
    Check(written.size() <= failAfter && output.compare(0, written.size(), written) == 0,
          "written past a failed write", written);
    Check(!testmachine::Stderr().empty(), "a failed write not reported");
  }
  return 0;
}
