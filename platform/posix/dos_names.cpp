#include "dos_names.h"

#include <string.h>

namespace posixfiles {

namespace {

const int kBaseWidth = 8;
const int kExtensionWidth = 3;
const int kTemplateWidth = kBaseWidth + kExtensionWidth;

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDosNameChar(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  if (byte >= 0x80) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return c != '\0' && strchr("!#$%&'()-@^_`{}~", c) != nullptr;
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

}  // namespace

bool IsDosName(const char* name) {
  const char* dot = strchr(name, '.');
  size_t length = strlen(name);
  size_t base = dot != nullptr ? static_cast<size_t>(dot - name) : length;
  if (base < 1 || base > kBaseWidth) return false;
  if (dot != nullptr) {
    size_t extension = length - base - 1;
    if (extension < 1 || extension > kExtensionWidth) return false;
    if (strchr(dot + 1, '.') != nullptr) return false;
  }
  for (const char* c = name; *c != '\0'; ++c) {
    if (c != dot && !IsDosNameChar(*c)) return false;
  }
  return true;
}

bool DosMaskMatches(const char* mask, const char* name) {
  char maskTemplate[kTemplateWidth];
  char nameTemplate[kTemplateWidth];
  ToTemplate(mask, maskTemplate);
  ToTemplate(name, nameTemplate);
  for (int i = 0; i < kTemplateWidth; ++i) {
    if (maskTemplate[i] != '?' && maskTemplate[i] != nameTemplate[i]) return false;
  }
  return true;
}

bool NamesEqualIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (UpperAscii(*a) != UpperAscii(*b)) return false;
  }
  return *a == *b;
}

}  // namespace posixfiles
