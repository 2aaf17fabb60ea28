// Standard output as the hosts with room to spare keep it (Unix, Windows):
// gathered in a buffer and handed to the host in large pieces, since the
// filter writes tens of megabytes through it. Once a hand-over has failed,
// everything after it is dropped, as process.h promises. Only a header, so
// that the DOS host, which keeps its own small buffer, never carries it.
#ifndef PLATFORM_COMMON_BUFFERED_STDOUT_H
#define PLATFORM_COMMON_BUFFERED_STDOUT_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace bufferedstdout {

// The host's way out for the gathered bytes: false when the write failed.
typedef bool (*Drain)(const char* data, size_t count);

class Buffer {
 public:
  explicit Buffer(Drain drain) : drain_(drain) {}

  bool Write(const char* data, uint16_t count) {
    if (failed_) return false;
    if (used_ + count > kSize && !Flush()) return false;
    memcpy(data_ + used_, data, count);
    used_ += count;
    return true;
  }

  bool Flush() {
    if (failed_) return false;
    if (used_ == 0) return true;
    bool ok = drain_(data_, used_);
    used_ = 0;
    if (!ok) failed_ = true;
    return ok;
  }

 private:
  static const size_t kSize = 1 << 16;
  Drain drain_;
  char data_[kSize];
  size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace bufferedstdout

#endif
