// The parameters of a host that is handed one DOS command tail (DOS from its
// PSP, Windows from its command line): split once at start, then read
// through ParamCount and ParamStr (process.h).
#ifndef PLATFORM_COMMON_TAIL_PARAMS_H
#define PLATFORM_COMMON_TAIL_PARAMS_H

#include <stdint.h>

#include "platform/process.h"

namespace platformcommon {

// The split words, read by ParamCount and ParamStr.
extern char gParamStorage[256];
extern const char* gParamWords[kMaxParams];
extern uint8_t gParamCount;

// Splits tail (at most 127 characters) as the program asks
// (kParamsHonourQuotes); the words are copied, so tail may go afterwards.
// Inline: the host's start is its only caller, and on DOS a call of its own
// would cost every .COM file bytes.
inline void TakeParamsFromTail(const char* tail) {
  gParamCount = SplitCommandTail(tail, kParamsHonourQuotes, gParamStorage, gParamWords);
}

}  // namespace platformcommon

#endif
