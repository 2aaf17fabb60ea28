// Blocks of input bytes looked at and copied as a whole: the bytes that end
// or change a run of ordinary text (line feed, carriage return, percent sign,
// Ctrl-Z) are found in a whole block at once. With SSE2 a block is 16 bytes;
// elsewhere it is one machine word, searched with carry-free arithmetic.
#ifndef PREFIXER_BYTE_BLOCKS_H
#define PREFIXER_BYTE_BLOCKS_H

#include <stddef.h>
#include <stdint.h>

// PREFIXER_WORD_BLOCKS chooses the word blocks where SSE2 is at hand too, so
// that the tests can run them on the development machine.
#if defined(__SSE2__) && !defined(PREFIXER_WORD_BLOCKS)
#define PREFIXER_SSE2_BLOCKS 1

typedef char Block __attribute__((vector_size(16)));
const size_t kBlockSize = 16;

inline Block LoadBlock(const uint8_t* p) {
  Block block;
  __builtin_memcpy(&block, p, sizeof block);
  return block;
}

inline unsigned OrdinaryBytesAtStart(Block block) {
  const Block kLineFeeds = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
  const Block kReturns = {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13};
  const Block kPercents = {37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37};
  const Block kEnds = {26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26};
  Block special =
      (block == kLineFeeds) | (block == kReturns) | (block == kPercents) | (block == kEnds);
  unsigned mask = static_cast<unsigned>(__builtin_ia32_pmovmskb128(special));
  return mask == 0 ? 16u : static_cast<unsigned>(__builtin_ctz(mask));
}

inline void StoreBlock(char* out, Block block) {
  __builtin_memcpy(out, &block, sizeof block);
}

// Where the special bytes of a span of one or two blocks are, one bit a byte
// (bit 0: the first byte).
struct SpanMasks {
  uint64_t percents;
  uint64_t returns;
  uint64_t ends;  // line feeds and Ctrl-Z
};
const bool kSpanMasksAreFast = true;

inline SpanMasks MasksOfBlock(Block block) {
  const Block kLineFeeds = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
  const Block kReturns = {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13};
  const Block kPercents = {37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37};
  const Block kEnds = {26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26};
  SpanMasks masks;
  masks.percents = static_cast<unsigned>(__builtin_ia32_pmovmskb128(block == kPercents));
  masks.returns = static_cast<unsigned>(__builtin_ia32_pmovmskb128(block == kReturns));
  masks.ends =
      static_cast<unsigned>(__builtin_ia32_pmovmskb128((block == kLineFeeds) | (block == kEnds)));
  return masks;
}

template <unsigned kWidth>
inline SpanMasks MasksOfSpan(const uint8_t* p) {
  SpanMasks masks = MasksOfBlock(LoadBlock(p));
  if (kWidth == 2 * kBlockSize) {
    SpanMasks high = MasksOfBlock(LoadBlock(p + kBlockSize));
    masks.percents |= high.percents << kBlockSize;
    masks.returns |= high.returns << kBlockSize;
    masks.ends |= high.ends << kBlockSize;
  }
  return masks;
}

template <unsigned kWidth>
inline void CopySpan(char* out, const uint8_t* p) {
  for (unsigned i = 0; i < kWidth; i += kBlockSize) StoreBlock(out + i, LoadBlock(p + i));
}

#elif defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__

typedef unsigned long Block;
const size_t kBlockSize = sizeof(Block);

inline Block LoadBlock(const uint8_t* p) {
  Block block;
  __builtin_memcpy(&block, p, sizeof block);
  return block;
}

const Block kOnes = static_cast<Block>(~static_cast<Block>(0)) / 0xFF;  // 0x0101...
const Block kHighBits = kOnes * 0x80;

// The high bit of each zero byte is set, and possibly of bytes above one;
// the lowest bit set is therefore always a true zero byte.
inline Block ZeroBytes(Block x) {
  return (x - kOnes) & ~x & kHighBits;
}

inline unsigned OrdinaryBytesAtStart(Block block) {
  Block special = ZeroBytes(block ^ (kOnes * 0x0A)) | ZeroBytes(block ^ (kOnes * 0x0D)) |
                  ZeroBytes(block ^ (kOnes * '%')) | ZeroBytes(block ^ (kOnes * 0x1A));
  return special == 0 ? static_cast<unsigned>(kBlockSize)
                      : static_cast<unsigned>(__builtin_ctzl(special)) / 8;
}

#else

// Any other machine: a block is one byte.
typedef uint8_t Block;
const size_t kBlockSize = 1;

inline Block LoadBlock(const uint8_t* p) {
  return *p;
}

inline unsigned OrdinaryBytesAtStart(Block block) {
  return block == 0x0A || block == 0x0D || block == '%' || block == 0x1A ? 0 : 1;
}

#endif

#if !defined(PREFIXER_SSE2_BLOCKS)
inline void StoreBlock(char* out, Block block) {
  __builtin_memcpy(out, &block, sizeof block);
}
#endif

inline void CopyBlock(char* out, const char* in) {
  __builtin_memcpy(out, in, kBlockSize);
}

#if !defined(PREFIXER_SSE2_BLOCKS)

// Without SSE2 the masks would be found a byte at a time; the filter then
// does not use them.
struct SpanMasks {
  uint64_t percents;
  uint64_t returns;
  uint64_t ends;
};
const bool kSpanMasksAreFast = false;

template <unsigned kWidth>
inline SpanMasks MasksOfSpan(const uint8_t* p) {
  SpanMasks masks = {0, 0, 0};
  for (unsigned i = 0; i < kWidth; ++i) {
    if (p[i] == '%') masks.percents |= static_cast<uint64_t>(1) << i;
    if (p[i] == 0x0D) masks.returns |= static_cast<uint64_t>(1) << i;
    if (p[i] == 0x0A || p[i] == 0x1A) masks.ends |= static_cast<uint64_t>(1) << i;
  }
  return masks;
}

template <unsigned kWidth>
inline void CopySpan(char* out, const uint8_t* p) {
  for (unsigned i = 0; i < kWidth; ++i) out[i] = static_cast<char>(p[i]);
}

#endif

#endif
