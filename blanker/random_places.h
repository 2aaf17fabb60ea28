// The blanker's pseudo-random generator: a 32-bit linear congruential
// generator whose results are bits 16 to 30 of the state, so the same start
// second always gives the same sequence of places.
#ifndef BLANKER_RANDOM_PLACES_H
#define BLANKER_RANDOM_PLACES_H

#include <stdint.h>

extern uint32_t RandomState;

void SeedRandom(uint16_t seed);
// 0 .. 32767.
int16_t NextRandom();

#endif
