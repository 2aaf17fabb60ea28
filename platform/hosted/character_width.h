// How many cells a Unicode character takes on a Unicode console or
// terminal, by the character alone: the rule a host uses where its own
// (wcwidth, the console) says nothing or cannot be asked.
#ifndef PLATFORM_HOSTED_CHARACTER_WIDTH_H
#define PLATFORM_HOSTED_CHARACTER_WIDTH_H

#include <stdint.h>

namespace hosted {

// 2 for East Asian Wide and Fullwidth characters (CJK ideographs, Hangul
// syllables, kana, fullwidth forms, most emoji); 0 for combining marks
// (Mn, Me), the zero-width space, non-joiner and joiner, the word joiner,
// variation selectors, Hangul medial vowels and finals, and emoji tags, which
// all go with the character before them; -1 for control characters (C0, DEL,
// C1), surrogates, noncharacters and values beyond U+10FFFF; else 1.
int8_t CharacterCells(uint32_t character);

}  // namespace hosted

#endif
