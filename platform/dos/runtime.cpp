// The little of the C and C++ runtime that compiled code calls on its own:
// block moves and compares, string length, 64-bit division, and the hooks
// for static objects. String instructions rely on ES = DS.
#include <stddef.h>
#include <stdint.h>

extern "C" {

void* memcpy(void* dest, const void* source, size_t count) {
  void* d = dest;
  asm volatile("addr32 rep movsb" : "+D"(d), "+S"(source), "+c"(count) : : "memory");
  return dest;
}

void* memmove(void* dest, const void* source, size_t count) {
  if (dest <= source || static_cast<const char*>(source) + count <= dest) {
    return memcpy(dest, source, count);
  }
  // Overlapping with the destination above: copy backwards.
  char* d = static_cast<char*>(dest) + count - 1;
  const char* s = static_cast<const char*>(source) + count - 1;
  asm volatile(
      "std\n\t"
      "addr32 rep movsb\n\t"
      "cld"
      : "+D"(d), "+S"(s), "+c"(count)
      :
      : "memory");
  return dest;
}

void* memset(void* dest, int value, size_t count) {
  void* d = dest;
  asm volatile("addr32 rep stosb" : "+D"(d), "+c"(count) : "a"(value) : "memory");
  return dest;
}

int memcmp(const void* a, const void* b, size_t count) {
  const unsigned char* x = static_cast<const unsigned char*>(a);
  const unsigned char* y = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < count; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

// 64-bit division by shifting and subtracting (the host's libgcc is 64-bit
// code and cannot be linked).
uint64_t __udivmoddi4(uint64_t numerator, uint64_t denominator, uint64_t* remainder) {
  uint64_t quotient = 0;
  uint64_t rest = 0;
  for (int bit = 63; bit >= 0; --bit) {
    rest = (rest << 1) | ((numerator >> bit) & 1);
    if (rest >= denominator) {
      rest -= denominator;
      quotient |= static_cast<uint64_t>(1) << bit;
    }
  }
  if (remainder != nullptr) *remainder = rest;
  return quotient;
}

uint64_t __udivdi3(uint64_t a, uint64_t b) {
  return __udivmoddi4(a, b, nullptr);
}

uint64_t __umoddi3(uint64_t a, uint64_t b) {
  uint64_t rest;
  __udivmoddi4(a, b, &rest);
  return rest;
}

int64_t __divdi3(int64_t a, int64_t b) {
  bool negative = (a < 0) != (b < 0);
  uint64_t q = __udivmoddi4(a < 0 ? -static_cast<uint64_t>(a) : static_cast<uint64_t>(a),
                            b < 0 ? -static_cast<uint64_t>(b) : static_cast<uint64_t>(b), nullptr);
  return negative ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
}

int64_t __moddi3(int64_t a, int64_t b) {
  uint64_t rest;
  __udivmoddi4(a < 0 ? -static_cast<uint64_t>(a) : static_cast<uint64_t>(a),
               b < 0 ? -static_cast<uint64_t>(b) : static_cast<uint64_t>(b), &rest);
  return a < 0 ? -static_cast<int64_t>(rest) : static_cast<int64_t>(rest);
}

// Static objects with destructors register them; a DOS program ends by
// leaving, so nothing is ever run.
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) {
  return 0;
}
int atexit(void (*)()) {
  return 0;
}

void __cxa_pure_virtual() {
  for (;;) {
  }
}

}  // extern "C"

// Deleting destructors of classes with virtual destructors name these even
// when nothing is ever deleted; nothing is ever allocated with new.
void operator delete(void*) noexcept {}
void operator delete(void*, size_t) noexcept {}
