#include "dos_names.h"

#include <string.h>

namespace hosted {

namespace {

const int kBaseWidth = 8;
const int kExtensionWidth = 3;
const int kTemplateWidth = kBaseWidth + kExtensionWidth;

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Called for every character of every name in a directory, so a switch
// rather than a search through the list of allowed punctuation.
bool IsDosNameChar(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  if (byte >= 0x80) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '-':
    case '@':
    case '^':
    case '_':
    case '`':
    case '{':
    case '}':
    case '~':
      return true;
    default:
      return false;
  }
}

// Lays the text up to the next "." (or its end) into one field. After a "*"
// the field is full of "?", so whatever follows it in the field is dropped;
// so is whatever does not fit.
void FillField(const char*& text, char* field, int width) {
  int used = 0;
  for (; *text != '\0' && *text != '.'; ++text) {
    if (*text == '*') {
      while (used < width) field[used++] = '?';
    } else if (used < width) {
      field[used++] = UpperAscii(*text);
    }
  }
}

void ToTemplate(const char* text, char* out) {
  memset(out, ' ', kTemplateWidth);
  // The directory entries "." and ".." are their own base name.
  if (strcmp(text, ".") == 0 || strcmp(text, "..") == 0) {
    memcpy(out, text, strlen(text));
    return;
  }
  FillField(text, out, kBaseWidth);
  if (*text == '.') {
    ++text;
    FillField(text, out + kBaseWidth, kExtensionWidth);
  }
}

// The one pass behind IsDosName and DosMask::TakesListedName: whether the
// name has an 8.3 form and, given a mask's template, whether the mask takes
// it; it stops at the first character that tells no.
bool ScanName(const char* name, const char* maskTemplate) {
  int base = 0;
  int extension = 0;
  bool dotSeen = false;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c == '.') {
      if (dotSeen) return false;
      dotSeen = true;
      continue;
    }
    if (!IsDosNameChar(*c)) return false;
    int slot;
    if (dotSeen) {
      if (extension == kExtensionWidth) return false;
      slot = kBaseWidth + extension++;
    } else {
      if (base == kBaseWidth) return false;
      slot = base++;
    }
    if (maskTemplate == nullptr) continue;
    if (maskTemplate[slot] != '?' && maskTemplate[slot] != UpperAscii(*c)) return false;
  }
  if (base == 0 || (dotSeen && extension == 0)) return false;
  if (maskTemplate == nullptr) return true;
  // The fields' unused places are blanks in the name's template.
  for (int slot = base; slot < kBaseWidth; ++slot) {
    if (maskTemplate[slot] != '?' && maskTemplate[slot] != ' ') return false;
  }
  for (int slot = kBaseWidth + extension; slot < kTemplateWidth; ++slot) {
    if (maskTemplate[slot] != '?' && maskTemplate[slot] != ' ') return false;
  }
  return true;
}

}  // namespace

bool IsDosName(const char* name) {
  return ScanName(name, nullptr);
}

bool DosMaskMatches(const char* mask, const char* name) {
  return DosMask(mask).Matches(name);
}

static_assert(sizeof(DosMask) == kTemplateWidth, "the template holds the whole mask");

DosMask::DosMask(const char* mask) {
  ToTemplate(mask, template_);
}

bool DosMask::Matches(const char* name) const {
  char nameTemplate[kTemplateWidth];
  ToTemplate(name, nameTemplate);
  for (int i = 0; i < kTemplateWidth; ++i) {
    if (template_[i] != '?' && template_[i] != nameTemplate[i]) return false;
  }
  return true;
}

bool NamesEqualIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (UpperAscii(*a) != UpperAscii(*b)) return false;
  }
  return *a == *b;
}

bool DosMask::TakesListedName(const char* name) const {
  return ScanName(name, template_);
}

}  // namespace hosted
