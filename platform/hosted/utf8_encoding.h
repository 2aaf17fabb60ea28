// A character written as UTF-8, for the hosted pieces that hand text to a
// terminal, a Windows API or a test: one encoder instead of one per caller.
#ifndef PLATFORM_HOSTED_UTF8_ENCODING_H
#define PLATFORM_HOSTED_UTF8_ENCODING_H

#include <stdint.h>

namespace hosted {

// The longest sequence a character takes.
const uint8_t kMaxUtf8Bytes = 4;

// Writes the character's UTF-8 into out (room for kMaxUtf8Bytes) and gives
// the number of bytes written. A value past U+10FFFF is written as U+FFFD.
uint8_t EncodeUtf8(uint32_t character, char* out);

}  // namespace hosted

#endif
