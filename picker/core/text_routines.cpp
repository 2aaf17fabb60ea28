/*
 * Counts above 255 are cut to 255, and zero or negative counts give the empty text.
 */
#include "core/text_routines.h"

ShortText<255> Blanks(int16_t n) {
  ShortText<255> result;
  result.Clear();
  if (n > 255) n = 255;
  for (int16_t i = 0; i < n; ++i) result.Append(' ');
  return result;
}
