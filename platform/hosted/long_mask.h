// How a DOS mask matches long names, as later DOS-family systems match them.
#ifndef PLATFORM_HOSTED_LONG_MASK_H
#define PLATFORM_HOSTED_LONG_MASK_H

#include <stddef.h>

namespace hosted {

// "*" matches any run of characters, dots included; "?" one character (one
// UTF-8 sequence, or one byte that starts none); ASCII letters match in
// either case, every other byte only itself. A mask ending in ".*" also
// matches the names its part before ".*" matches, so "*.*" matches every
// name, with a dot or without.
bool LongMaskMatches(const char* mask, const char* name);

// The same mask made ready once for the many names of a folder: what kind
// of mask it is is decided here, not again for every name. It reads the
// mask where it lies (no copy: the Windows programs are built without the
// C++ library's allocating code), so the text must outlive it.
class LongMask {
 public:
  explicit LongMask(const char* mask);
  // name holds nameLength bytes and a NUL after them.
  bool Matches(const char* name, size_t nameLength) const;

 private:
  bool PartMatches(size_t partLength, bool starAndText, const char* name, size_t nameLength) const;

  const char* mask_;
  size_t length_;
  // "*" and then plain text ("*.tex"): the name's end alone decides. The
  // whole mask, and its part before a final ".*".
  bool starAndText_;
  bool partStarAndText_;
  bool endsInDotStar_;
};

}  // namespace hosted

#endif
