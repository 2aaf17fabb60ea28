// How a DOS mask matches long names, as later DOS-family systems match them.
#ifndef PLATFORM_HOSTED_LONG_MASK_H
#define PLATFORM_HOSTED_LONG_MASK_H

namespace hosted {

// "*" matches any run of characters, dots included; "?" one character (one
// UTF-8 sequence, or one byte that starts none); ASCII letters match in
// either case, every other byte only itself. A mask ending in ".*" also
// matches the names its part before ".*" matches, so "*.*" matches every
// name, with a dot or without.
bool LongMaskMatches(const char* mask, const char* name);

}  // namespace hosted

#endif
