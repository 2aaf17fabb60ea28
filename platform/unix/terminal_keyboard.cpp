// The machine's keyboard on the person's terminal. The terminal's input
// queue stands in for the BIOS buffer: a key is taken from it only when the
// program asks for one (or asks whether one waits, which on the PC takes it
// too), so keys typed ahead are never lost and those the program leaves
// unread stay for the next program, as on DOS.
#include <curses.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "key_decoder.h"
#include "key_reader.h"
#include "platform/host_screen.h"
#include "platform/process.h"
#include "terminal_session.h"

namespace unixhost {

namespace {

// The curses key codes whose sequences the terminal's description (and the
// sequences the session taught curses) give for the PC's keys.
const int kNamedKeys[] = {
    KEY_UP,    KEY_DOWN,  KEY_LEFT,      KEY_RIGHT, KEY_HOME,   KEY_END,     KEY_PPAGE,
    KEY_NPAGE, KEY_IC,    KEY_DC,        KEY_A1,    KEY_A3,     KEY_C1,      KEY_C3,
    KEY_SR,    KEY_SF,    KEY_SLEFT,     KEY_SRIGHT, KEY_SHOME, KEY_SEND,    KEY_SPREVIOUS,
    KEY_SNEXT, KEY_SIC,   KEY_SDC,       KEY_FIND,  KEY_SELECT, KEY_ENTER,   KEY_BACKSPACE,
    KEY_BTAB,  KEY_F(1),  KEY_F(2),      KEY_F(3),  KEY_F(4),   KEY_F(5),    KEY_F(6),
    KEY_F(7),  KEY_F(8),  KEY_F(9),      KEY_F(10),
};

// The terminal's bytes, one read at a time so that nothing beyond the
// bytes asked for leaves the input queue.
class TerminalBytes : public ByteSource {
 public:
  int NextByte(int waitMs) override;
  bool Waiting() const;
  // The bytes typed before the session, while the terminal still turned
  // Enter's CR into LF: their LF is Enter again, as the PC would have it.
  void CountTypeahead();

 private:
  int typeaheadLeft_ = 0;
};

void TerminalBytes::CountTypeahead() {
  int waiting = 0;
  typeaheadLeft_ = 0;
  if (TypeaheadHadCrAsLf() && ioctl(TerminalFd(), FIONREAD, &waiting) == 0) {
    typeaheadLeft_ = waiting;
  }
}

bool TerminalBytes::Waiting() const {
  struct pollfd input = {TerminalFd(), POLLIN, 0};
  return poll(&input, 1, 0) > 0;
}

int TerminalBytes::NextByte(int waitMs) {
  for (;;) {
    struct pollfd input = {TerminalFd(), POLLIN, 0};
    int ready = poll(&input, 1, waitMs);
    if (ready < 0 && errno == EINTR) {
      // A signal: the key loop acts on it before waiting on.
      if (waitMs < 0) return -1;
      continue;
    }
    if (ready <= 0) return -1;
    if ((input.revents & POLLIN) == 0) {
      // The terminal went away: end the run as a hangup would.
      EndRun(128 + SIGHUP);
      return -1;
    }
    unsigned char byte;
    ssize_t got = read(TerminalFd(), &byte, 1);
    if (got == 1 && typeaheadLeft_ > 0) {
      --typeaheadLeft_;
      if (byte == '\n') return '\r';
    }
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    if (got == 0 || (got < 0 && errno != EAGAIN)) {
      EndRun(128 + SIGHUP);
      return -1;
    }
  }
}

class TerminalKeys : public pcmodel::Keyboard {
 public:
  bool KeyWaiting() override;
  uint16_t ReadKey() override;
  uint32_t CharacterOfLastKey() override { return lastCharacter_; }

  void Start();
  void Reset();

 private:
  // Resizes and breaks, which the signal handlers only flag; true when a
  // break became the next key.
  bool TakeSignals();
  void ApplyResize();
  // Reads one key's bytes; keys of any script come in while the host screen
  // is in use (it may start between two keys).
  KeyReader::Result ReadOne(int waitMs, uint16_t* word);

  TerminalBytes bytes_;
  SequenceTable sequences_;
  KeyReader reader_{false, sequences_, 10};
  bool held_ = false;  // a key taken to see that one waits
  uint16_t heldWord_ = 0;
  uint32_t heldCharacter_ = 0;
  uint32_t lastCharacter_ = 0;  // of the key ReadKey gave last
};

TerminalKeys gKeys;

void TerminalKeys::Start() {
  sequences_.clear();
  for (int code : kNamedKeys) {
    uint16_t word;
    if (!BiosWordForCursesKey(code, &word)) continue;
    for (int i = 0;; ++i) {
      char* sequence = keybound(code, i);
      if (sequence == nullptr) break;
      if (sequence[0] == '\033') sequences_.emplace_back(sequence, word);
      free(sequence);
    }
  }
  reader_ = KeyReader(TerminalSpeaksUtf8(), sequences_, get_escdelay());
  bytes_.CountTypeahead();
  held_ = false;
  lastCharacter_ = 0;
}

void TerminalKeys::Reset() {
  held_ = false;
  reader_.Forget();
}

void TerminalKeys::ApplyResize() {
  struct winsize size;
  if (ioctl(TerminalFd(), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  // The host screen takes the terminal's new size, and the program hears of
  // it through the resize word; the DOS form keeps its 80x25 in view.
  if (HostScreenInUse()) {
    pcmodel::ResizeScreen(static_cast<uint8_t>(COLS < 255 ? COLS : 255),
                          static_cast<uint8_t>(LINES < 255 ? LINES : 255));
  }
  RedrawWholeScreen();
}

KeyReader::Result TerminalKeys::ReadOne(int waitMs, uint16_t* word) {
  reader_.TakeAnyScript(HostScreenInUse());
  return reader_.Read(bytes_, waitMs, word);
}

bool TerminalKeys::TakeSignals() {
  bool continued = TakeContinueRequest();
  if (continued) TakeTerminalAgain();
  // After a stop everything is drawn anew, at the size the terminal has
  // now (a resize while stopped is only seen once continued).
  if (TakeResizeRequest() || continued) ApplyResize();
  if (!TakeBreakRequest()) return false;
  held_ = true;
  heldWord_ = kBreakWord;
  heldCharacter_ = 0;
  return true;
}

bool TerminalKeys::KeyWaiting() {
  if (!TerminalIsOpen()) return true;  // no terminal: the run is ending
  PresentScreen(false);
  if (held_ || TakeSignals()) return true;
  for (;;) {
    uint16_t word;
    KeyReader::Result result = ReadOne(0, &word);
    if (result == KeyReader::kNothing) return RunEndCode() != 0;
    if (result == KeyReader::kMouse) FeedMouseReport(reader_.LastMouseReport());
    if (result == KeyReader::kKey) {
      held_ = true;
      heldWord_ = word;
      heldCharacter_ = reader_.LastCharacter();
      return true;
    }
  }
}

uint16_t TerminalKeys::ReadKey() {
  if (!TerminalIsOpen()) return kBreakWord;
  ForgetScreenText();
  lastCharacter_ = 0;
  for (;;) {
    if (held_ || TakeSignals()) {
      held_ = false;
      lastCharacter_ = heldCharacter_;
      return heldWord_;
    }
    if (RunEndCode() != 0) return kBreakWord;
    // A resize while the program waits ends the wait with its word.
    if (pcmodel::ScreenResizePending()) return kScreenResizedKey;
    // Keys typed ahead are answered first: the screen is shown when the
    // program waits, not after every key of a burst.
    if (!reader_.HoldsByte() && !bytes_.Waiting()) PresentScreen(false);
    uint16_t word;
    KeyReader::Result result = ReadOne(-1, &word);
    if (result == KeyReader::kKey) {
      lastCharacter_ = reader_.LastCharacter();
      return word;
    }
    if (result == KeyReader::kMouse) FeedMouseReport(reader_.LastMouseReport());
  }
}

}  // namespace

pcmodel::Keyboard& TerminalKeyboard() {
  return gKeys;
}

void StartKeyboard() {
  gKeys.Start();
}

void ResetKeyboard() {
  gKeys.Reset();
}

void PumpTerminalInput() {
  // Takes the terminal's bytes up to the next key, which it holds.
  gKeys.KeyWaiting();
}

}  // namespace unixhost
