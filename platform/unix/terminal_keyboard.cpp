// The machine's keyboard on the person's terminal: keys typed there become
// BIOS key words in a small buffer, as the PC keeps them.
#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>

#include "key_decoder.h"
#include "platform/process.h"
#include "terminal_session.h"

namespace unixhost {

namespace {

// The PC's keyboard buffer holds 15 keys; a few more do no harm.
const int kBufferSize = 32;

class TerminalKeys : public pcmodel::Keyboard {
 public:
  bool KeyWaiting() override;
  uint16_t ReadKey() override;

  void Pump();
  void Reset();

 private:
  void Push(uint16_t word);
  bool Empty() const { return count_ == 0; }
  uint16_t Pop();
  void ApplyResize();

  uint16_t buffer_[kBufferSize] = {};
  int head_ = 0;
  int count_ = 0;
  KeyDecoder decoder_{false};
  bool decoderUtf8_ = false;
};

TerminalKeys gKeys;

void TerminalKeys::Push(uint16_t word) {
  if (count_ == kBufferSize) return;  // a full buffer drops the key, as the BIOS does
  buffer_[(head_ + count_) % kBufferSize] = word;
  ++count_;
}

uint16_t TerminalKeys::Pop() {
  uint16_t word = buffer_[head_];
  head_ = (head_ + 1) % kBufferSize;
  --count_;
  return word;
}

void TerminalKeys::Reset() {
  head_ = 0;
  count_ = 0;
}

void TerminalKeys::ApplyResize() {
  struct winsize size;
  if (ioctl(TerminalFd(), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  RedrawWholeScreen();
}

void TerminalKeys::Pump() {
  if (!TerminalIsOpen()) return;
  if (decoderUtf8_ != TerminalSpeaksUtf8()) {
    decoderUtf8_ = TerminalSpeaksUtf8();
    decoder_ = KeyDecoder(decoderUtf8_);
  }
  if (TakeResizeRequest()) ApplyResize();
  if (TakeBreakRequest()) Push(kBreakWord);
  for (;;) {
    int code = wgetch(stdscr);
    if (code == ERR) break;
    if (code == KEY_RESIZE) {
      ApplyResize();
      continue;
    }
    if (code == KEY_MOUSE) {
      TakeMouseReports();
      continue;
    }
    uint16_t word;
    if (decoder_.Feed(code, &word)) Push(word);
  }
}

bool TerminalKeys::KeyWaiting() {
  if (!TerminalIsOpen()) return true;  // no terminal: the run is ending
  PresentScreen(false);
  if (!Empty()) return true;
  Pump();
  return !Empty();
}

uint16_t TerminalKeys::ReadKey() {
  if (!TerminalIsOpen()) return kBreakWord;
  ForgetScreenText();
  for (;;) {
    Pump();
    if (!Empty()) return Pop();
    PresentScreen(false);
    struct pollfd input = {TerminalFd(), POLLIN, 0};
    if (poll(&input, 1, -1) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 &&
        (input.revents & POLLIN) == 0) {
      // The terminal went away: end the run as a hangup would.
      EndRun(128 + SIGHUP);
      return kBreakWord;
    }
  }
}

}  // namespace

pcmodel::Keyboard& TerminalKeyboard() {
  return gKeys;
}

void ResetKeyboard() {
  gKeys.Reset();
}

void PumpTerminalInput() {
  gKeys.Pump();
}

}  // namespace unixhost
