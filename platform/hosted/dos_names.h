// DOS name rules on host names: which names DOS could hold, how a search mask
// matches them, and how names compare when case is ignored.
#ifndef PLATFORM_HOSTED_DOS_NAMES_H
#define PLATFORM_HOSTED_DOS_NAMES_H

namespace hosted {

// Whether a host name has an 8.3 form: a base of 1 to 8 characters, at most
// one ".", then an extension of 1 to 3, only characters DOS allows in names.
// "." and ".." are directory entries, not names, and are not counted here.
bool IsDosName(const char* name);

// DOS mask matching: mask and name are both laid into an 11-character
// template (8 base, 3 extension, blank padding); "*" fills the rest of its
// field with "?", text after it in the same field is ignored, and "?" matches
// any character, the padding included. A mask without "." has a blank
// extension, so "*" finds only names without an extension while "*.*" finds
// all. Letters match in either case.
bool DosMaskMatches(const char* mask, const char* name);

// A mask laid into its template once, for a search that tries it on every
// name of a directory.
class DosMask {
 public:
  explicit DosMask(const char* mask);
  bool Matches(const char* name) const;
  // IsDosName(name) && Matches(name) in one pass that stops at the first
  // character telling no: a search asks it of every name in a directory.
  bool TakesListedName(const char* name) const;

 private:
  char template_[11];
};

// Equality with ASCII letters folded; bytes above 0x7F compare exactly.
bool NamesEqualIgnoringCase(const char* a, const char* b);

}  // namespace hosted

#endif
