/*
 * Filters text for a terminal byte by byte. Printable ASCII, tabs and line ends pass through, and
 * other controls become the placeholder. Bytes above 0x7F follow the terminal's charset: in UTF-8
 * each sequence is checked by Utf8Length, and a malformed sequence, a C1 control or a direction
 * control is replaced. Output collects in ShownPieces' 512-byte piece, which goes to the sink when
 * full and once at the end; a false from the sink stops the filter.
 */
#include "shown_text.h"

#include <stdint.h>

#include "code_page.h"
#include "platform/host_screen.h"
#include "platform/screen_code_page.h"
#include "utf8_encoding.h"

namespace hosted {

namespace {

// The length of the well-formed UTF-8 character at data[0] (shortest form,
// no surrogate, at most U+10FFFF), or 0 when there is none.
size_t Utf8Length(const uint8_t* data, size_t count, uint32_t* value) {
  uint8_t lead = data[0];
  size_t more;
  uint32_t least;
  // 0xC0 and 0xC1 could only start overlong forms, and leads from 0xF5 up would pass U+10FFFF, so
  // they fall to the final branch.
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
  // count includes the lead, so count <= more means the sequence runs past the data: lead E2 with
  // 2 bytes left needs 3.
  if (count <= more) return 0;
  for (size_t k = 1; k <= more; ++k) {
    if ((data[k] & 0xC0) != 0x80) return 0;
    *value = *value << 6 | (data[k] & 0x3Fu);
  }
  // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF and
  // surrogates.
  if (*value < least || *value > 0x10FFFF || (*value >= 0xD800 && *value <= 0xDFFF)) return 0;
  return more + 1;
}

// The shown text gathered a piece at a time for the sink.
class ShownPieces {
 public:
  ShownPieces(ShownTextSink sink, void* context) : sink_(sink), context_(context) {}

  bool Add(char byte) {
    if (used_ == sizeof(piece_) && !Flush()) return false;
    piece_[used_++] = byte;
    return true;
  }

  bool Add(const char* data, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      if (!Add(data[i])) return false;
    }
    return true;
  }

  bool Flush() {
    if (used_ == 0) return true;
    size_t count = used_;
    // used_ is reset before the sink runs, so a piece is never handed on twice, even after a
    // failure.
    used_ = 0;
    return sink_(piece_, count, context_);
  }

 private:
  ShownTextSink sink_;
  void* context_;
  char piece_[512];
  size_t used_ = 0;
};

bool AddPlaceholder(TerminalCharset charset, ShownPieces& out) {
  switch (charset) {
    case TerminalCharset::kUtf8: {
      char bytes[kMaxUtf8Bytes];
      uint8_t length = EncodeUtf8(UnicodeForByte(kPlaceholderByte), bytes);
      for (uint8_t i = 0; i < length; ++i) {
        if (!out.Add(bytes[i])) return false;
      }
      return true;
    }
    case TerminalCharset::kEightBit:
      return out.Add(AsciiForByte(kPlaceholderByte));
    case TerminalCharset::kCodePage:
      return out.Add(static_cast<char>(kPlaceholderByte));
  }
  // Reached only for a value outside the enum; nothing is added.
  return true;
}

}  // namespace

bool ShowText(const char* data, size_t count, TerminalCharset charset, ShownTextSink sink,
              void* context) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data);
  ShownPieces out(sink, context);
  size_t i = 0;
  while (i < count) {
    uint8_t byte = bytes[i];
    // A CR at the end of the data or before anything but LF falls to the control branch and
    // becomes the placeholder.
    bool lineEnd = byte == '\n' || (byte == '\r' && i + 1 < count && bytes[i + 1] == '\n');
    bool ok;
    if (lineEnd || byte == '\t' || (byte >= 0x20 && byte < 0x7F)) {
      ok = out.Add(static_cast<char>(byte));
      ++i;
    } else if (byte < 0x80 || charset == TerminalCharset::kEightBit) {
      // C0 and DEL; in a one-byte set the C1 controls too, and the rest of
      // the upper half is characters.
      ok = byte < 0xA0 ? AddPlaceholder(charset, out) : out.Add(static_cast<char>(byte));
      ++i;
    } else if (charset == TerminalCharset::kCodePage) {
      ok = out.Add(static_cast<char>(byte));
      ++i;
    } else {
      uint32_t value = 0;
      size_t length = Utf8Length(bytes + i, count - i, &value);
      // value < 0xA0 catches C1 controls sent as C2 80 to C2 9F. A malformed lead is replaced and
      // skipped alone, so the next byte is tried as a fresh start.
      if (length == 0 || value < 0xA0 || IsDirectionControl(value)) {
        ok = AddPlaceholder(charset, out);
        i += length == 0 ? 1 : length;
      } else {
        ok = out.Add(data + i, length);
        i += length;
      }
    }
    if (!ok) return false;
  }
  // Hands on the last, partly filled piece.
  return out.Flush();
}

}  // namespace hosted
