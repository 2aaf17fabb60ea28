/*
 * Storage of the split tail words, read through ParamCount and ParamStr.
 */
#include "tail_params.h"

namespace platformcommon {

char gParamStorage[256];
const char* gParamWords[kMaxParams];
uint8_t gParamCount = 0;

}  // namespace platformcommon

using platformcommon::gParamCount;
using platformcommon::gParamWords;

uint8_t ParamCount() {
  return gParamCount;
}

const char* ParamStr(uint8_t index) {
  // Numbered from 1; 0 or past the count gives an empty text.
  if (index == 0 || index > gParamCount) return "";
  return gParamWords[index - 1];
}
