#include "shown_text.h"

#include <stdint.h>

#include "code_page.h"
#include "platform/screen_code_page.h"

namespace hosted {

namespace {

// The length of the well-formed UTF-8 character at data[0] (shortest form,
// no surrogate, at most U+10FFFF), or 0 when there is none.
size_t Utf8Length(const uint8_t* data, size_t count, uint32_t* value) {
  uint8_t lead = data[0];
  size_t more;
  uint32_t least;
  if (lead >= 0xC2 && lead < 0xE0) {
    more = 1;
    *value = lead & 0x1Fu;
    least = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    more = 2;
    *value = lead & 0x0Fu;
    least = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    more = 3;
    *value = lead & 0x07u;
    least = 0x10000;
  } else {
    return 0;
  }
  if (count <= more) return 0;
  for (size_t k = 1; k <= more; ++k) {
    if ((data[k] & 0xC0) != 0x80) return 0;
    *value = *value << 6 | (data[k] & 0x3Fu);
  }
  if (*value < least || *value > 0x10FFFF || (*value >= 0xD800 && *value <= 0xDFFF)) return 0;
  return more + 1;
}

void AppendPlaceholder(TerminalCharset charset, std::string& out) {
  switch (charset) {
    case TerminalCharset::kUtf8: {
      uint32_t c = UnicodeForByte(kPlaceholderByte);  // below U+10000
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
      break;
    }
    case TerminalCharset::kEightBit:
      out += AsciiForByte(kPlaceholderByte);
      break;
    case TerminalCharset::kCodePage:
      out += static_cast<char>(kPlaceholderByte);
      break;
  }
}

}  // namespace

void AppendShownText(const char* data, size_t count, TerminalCharset charset, std::string& out) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data);
  out.reserve(out.size() + count);
  size_t i = 0;
  while (i < count) {
    uint8_t byte = bytes[i];
    bool lineEnd = byte == '\n' || (byte == '\r' && i + 1 < count && bytes[i + 1] == '\n');
    if (lineEnd || byte == '\t' || (byte >= 0x20 && byte < 0x7F)) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    if (byte < 0x80 || charset == TerminalCharset::kEightBit) {
      // C0 and DEL; in a one-byte set the C1 controls too, and the rest of
      // the upper half is characters.
      if (byte < 0xA0) {
        AppendPlaceholder(charset, out);
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
      continue;
    }
    if (charset == TerminalCharset::kCodePage) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    uint32_t value = 0;
    size_t length = Utf8Length(bytes + i, count - i, &value);
    if (length == 0 || value < 0xA0) {
      AppendPlaceholder(charset, out);
      i += length == 0 ? 1 : length;
    } else {
      out.append(data + i, length);
      i += length;
    }
  }
}

}  // namespace hosted
