/*
 * Seeding sets the whole state; each draw advances it once, wrapping modulo 2^32.
 */
#include "random_places.h"

uint32_t RandomState = 0;

void SeedRandom(uint16_t seed) { RandomState = seed; }

int16_t NextRandom() {
  RandomState = RandomState * 22695477u + 1u;
  return static_cast<int16_t>((RandomState >> 16) & 0x7FFF);
}
