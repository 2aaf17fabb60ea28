#include "settings/command_line.h"

#include <platform/process.h>

#include "core/text_output.h"
#include "core/text_routines.h"
#include "settings/help_text.h"
#include "settings/picker_options.h"
#include "core/long_name_switch.h"

namespace {

int8_t HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<int8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<int8_t>(c - 'a' + 10);
  return -1;
}

// An optional sign, then decimal digits (magnitude at most 2147483647) or "$"
// and hexadecimal digits (at most 32 bits). Overflow is checked before each
// step, without division, so a 16-bit target needs no 32-bit divide.
bool ConvertNumber(const ShortText<255>& item, uint32_t& value) {
  uint8_t i = 0;
  bool negative = false;
  if (i < item.Length && (item.Chars[i] == '+' || item.Chars[i] == '-')) {
    negative = item.Chars[i] == '-';
    ++i;
  }
  bool hex = i < item.Length && item.Chars[i] == '$';
  if (hex) ++i;
  if (i == item.Length) return false;  // no digits at all
  value = 0;
  for (; i < item.Length; ++i) {
    char c = item.Chars[i];
    if (hex) {
      int8_t digit = HexDigitValue(c);
      if (digit < 0 || value > 0x0FFFFFFFu) return false;
      value = (value << 4) | static_cast<uint32_t>(digit);
    } else {
      if (c < '0' || c > '9') return false;
      uint32_t digit = static_cast<uint32_t>(c - '0');
      if (value > 214748364u || (value == 214748364u && digit > 7)) return false;
      value = value * 10 + digit;
    }
  }
  if (negative) value = 0u - value;
  return true;
}

}  // namespace

RunStatus NextNumber(ShortText<255>& list, int16_t& number) {
  ShortText<255> item;
  uint8_t semicolon = list.Find(';');
  if (semicolon == 0) {
    item.Assign(list);
    list.Clear();
  } else {
    item.Assign(list.Chars, semicolon - 1);
    list.Delete(1, semicolon);
  }
  uint32_t value;
  if (!ConvertNumber(item, value)) return EndWithLine("Invalid number: ", item.Chars, item.Length);
  number = static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
  return kRunGoesOn;
}

namespace {

// Up to count numbers off value into the fields, each only while value is
// not empty. Attribute fields keep the low 8 bits.
struct NumberField {
  int16_t* word;
  uint8_t* byte;
};

RunStatus TakeNumbers(ShortText<255>& value, const NumberField* fields, uint8_t count) {
  for (uint8_t i = 0; i < count && value.Length > 0; ++i) {
    int16_t number;
    RunStatus status = NextNumber(value, number);
    if (status != kRunGoesOn) return status;
    if (fields[i].word != nullptr) {
      *fields[i].word = number;
    } else {
      *fields[i].byte = static_cast<uint8_t>(number & 0xFF);
    }
  }
  return kRunGoesOn;
}

}  // namespace

namespace {

// The option without its "/" or "-": false when it has no letter and "=".
bool SplitOption(const ShortText<255>& option, char& letter, ShortText<255>& value) {
  ShortText<255> rest;
  rest.Assign(option);
  if (rest.At(1) == '-' || rest.At(1) == '/') rest.Delete(1, 1);
  if (rest.Length < 2 || rest.At(2) != '=') return false;
  letter = LowerChar(rest.At(1));
  value.Assign(rest.Chars + 2, static_cast<uint16_t>(rest.Length - 2));
  return true;
}

// The Unix form sends its messages to standard error, so it must be known
// before the first option that can fail: the mode letters are read first,
// the last /m= winning as it does when the options are applied in turn.
void ReadModeLettersFirst(uint8_t count) {
  ShortText<255> option;
  ShortText<255> value;
  char letter;
  for (uint16_t i = 2; i <= count; ++i) {
    option.Assign(ParamStr(static_cast<uint8_t>(i)));
    if (SplitOption(option, letter, value) && letter == 'm') PickerOptions.ModeLetters.Assign(value);
  }
  ReadLongNameModes();
}

// Whether a list of numbers holds a third one: an empty item is no number
// but an error, so the third is there once text follows a second ";".
bool GivesThirdNumber(const ShortText<255>& list) {
  uint8_t semicolons = 0;
  for (uint8_t i = 0; i < list.Length; ++i) {
    if (list.Chars[i] == ';' && ++semicolons == 2) return i + 1 < list.Length;
  }
  return false;
}

}  // namespace

RunStatus ParseOption(const ShortText<255>& option) {
  if (option.Length == 0) return kRunGoesOn;
  char letter;
  ShortText<255> value;
  if (!SplitOption(option, letter, value)) return EndWithLine("Missing =", "", 0);

  PickerOptionsRecord& s = PickerOptions;
  switch (letter) {
    case 'i':
      s.InitialName.Assign(value);
      return kRunGoesOn;
    case 'm':
      s.ModeLetters.Assign(value);
      return kRunGoesOn;
    case 'c':
      s.CommandTemplate.Assign(value);
      return kRunGoesOn;
    case 'p': {
      const NumberField fields[] = {
          {&s.MenuLeft, nullptr},    {&s.MenuTop, nullptr},     {&s.MenuRows, nullptr},
          {&s.FrameStyle, nullptr},  {nullptr, &s.FrameAttr},   {nullptr, &s.ItemAttr},
          {nullptr, &s.CurrentAttr}, {nullptr, &s.MessageAttr},
      };
      // An empty /p gives no number and leaves the menu where it stood.
      if constexpr (kLongNames) {
        MenuLeftGiven = MenuLeftGiven || value.Length > 0;
        MenuRowsGiven = MenuRowsGiven || GivesThirdNumber(value);
      }
      return TakeNumbers(value, fields, 8);
    }
    case 'e': {
      const NumberField fields[] = {
          {&s.EditLeft, nullptr},
          {&s.EditTop, nullptr},
          {&s.EditWidth, nullptr},
          {nullptr, &s.EditAttr},
      };
      RunStatus status = TakeNumbers(value, fields, 4);
      if (status != kRunGoesOn) return status;
      // The title is all that remains, further ";" included.
      if (value.Length > 0) s.EditTitle.Assign(value);
      return kRunGoesOn;
    }
    default:
      return EndWithLine("Unrecognized Parm ", &letter, 1);
  }
}

RunStatus ParseCommandLine() {
  uint8_t count = ParamCount();
  if (count == 0) {
    RunStatus status = ShowHelp();
    return status != kRunGoesOn ? status : kRunEndsWithMessage;
  }
  PickerOptionsRecord& s = PickerOptions;
  // Parameter 1 is the mask, whatever it looks like.
  s.FileMask.Assign(ParamStr(1));
  if constexpr (kLongNames) ReadModeLettersFirst(count);
  ShortText<255> option;
  for (uint16_t i = 2; i <= count; ++i) {
    option.Assign(ParamStr(static_cast<uint8_t>(i)));
    RunStatus status = ParseOption(option);
    if (status != kRunGoesOn) return status;
  }
  FrameCharsOfStyle(s.FrameStyle, s.FrameChars);
  for (uint8_t i = 0; i < s.EditTitle.Length; ++i) {
    if (s.EditTitle.Chars[i] == '+') s.EditTitle.Chars[i] = ' ';
  }
  return kRunGoesOn;
}
