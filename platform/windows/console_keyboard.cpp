// The machine's keyboard on the console. The console's own input queue is
// the PC's keyboard buffer: an event is taken from it only when a key is read
// (or when it is no key at all), so keys typed ahead stay in order and what
// the program never read is left for the command prompt.
//
// While the host screen is in use keys of any script come in (a character
// beyond the BMP arrives as two events, its surrogates, and is joined), and
// a new window size ends a wait for a key with the word that tells of it.
#include "console_session.h"
#include "key_words.h"
#include "platform/host_screen.h"
#include "platform/process.h"
#include "utf16_units.h"
#include "windows_host.h"

namespace winhost {

namespace {

// How long a wait for a key lasts before the window's size is looked at
// again while the host screen is in use (a console need not tell of it).
const DWORD kWindowLookMilliseconds = 250;


class ConsoleKeys : public pcmodel::Keyboard {
 public:
  bool KeyWaiting() override;
  uint16_t ReadKey() override;
  uint32_t CharacterOfLastKey() override { return lastCharacter_; }
  void TakeEventsBeforeKey() {
    uint16_t word;
    uint32_t character;
    NextKeyWord(&word, &character);
  }

 private:
  bool NextKeyWord(uint16_t* word, uint32_t* character);

  // A held key's further repeats (the console folds them into one event).
  uint16_t repeatWord_ = 0;
  uint32_t repeatCharacter_ = 0;
  uint16_t repeatsLeft_ = 0;
  // The first half of a surrogate pair, taken from the queue while the
  // second is awaited.
  uint32_t highSurrogate_ = 0;
  uint32_t lastCharacter_ = 0;
};

ConsoleKeys gKeys;

ConsoleKey KeyOf(const KEY_EVENT_RECORD& event) {
  ConsoleKey key;
  key.down = event.bKeyDown != FALSE;
  key.virtualKey = event.wVirtualKeyCode;
  key.scanCode = event.wVirtualScanCode;
  key.character = static_cast<uint16_t>(event.uChar.UnicodeChar);
  key.controlState = event.dwControlKeyState;
  return key;
}

// The word of the first event in the queue that is a key, with the events
// before it (releases, focus, mouse, keys the BIOS never gives) taken away
// and acted on; false when no key is waiting. The key's own event stays
// queued.
bool ConsoleKeys::NextKeyWord(uint16_t* word, uint32_t* character) {
  bool anyScript = HostScreenInUse();
  if (anyScript) PollConsoleWindowSize();
  for (;;) {
    INPUT_RECORD record;
    DWORD count = 0;
    if (!PeekConsoleInputW(ConsoleInput(), &record, 1, &count) || count == 0) return false;
    if (record.EventType == KEY_EVENT) {
      ConsoleKey key = KeyOf(record.Event.KeyEvent);
      if (anyScript && key.down) {
        if (winhost::IsHighSurrogate(key.character)) {
          highSurrogate_ = key.character;
          ReadConsoleInputW(ConsoleInput(), &record, 1, &count);
          continue;
        }
        if (winhost::IsLowSurrogate(key.character) && highSurrogate_ != 0) {
          key.character = winhost::JoinSurrogates(highSurrogate_, key.character);
        }
      }
      bool gives = anyScript ? BiosWordForAnyCharacter(key, word, character)
                             : BiosWordForConsoleKey(key, word);
      if (!anyScript) *character = 0;
      if (gives) return true;
      if (key.down) highSurrogate_ = 0;
    }
    ReadConsoleInputW(ConsoleInput(), &record, 1, &count);
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) ConsoleWindowResized();
    if (record.EventType == MOUSE_EVENT) FeedMouse(record.Event.MouseEvent);
  }
}

bool ConsoleKeys::KeyWaiting() {
  if (!ConsoleIsOpen()) return true;  // no console: the run is ending
  PresentScreen();
  if (repeatsLeft_ > 0) return true;
  if (TakeBreakRequest()) {
    // Kept for the read, as the BIOS keeps the break in its buffer.
    repeatWord_ = kBreakWord;
    repeatCharacter_ = 0;
    repeatsLeft_ = 1;
    return true;
  }
  uint16_t word;
  uint32_t character;
  return NextKeyWord(&word, &character);
}

uint16_t ConsoleKeys::ReadKey() {
  lastCharacter_ = 0;
  if (!ConsoleIsOpen()) return kBreakWord;
  for (;;) {
    if (repeatsLeft_ > 0) {
      --repeatsLeft_;
      lastCharacter_ = repeatCharacter_;
      return repeatWord_;
    }
    if (TakeBreakRequest()) return kBreakWord;
    uint16_t word;
    uint32_t character;
    if (NextKeyWord(&word, &character)) {
      INPUT_RECORD record;
      DWORD count = 0;
      ReadConsoleInputW(ConsoleInput(), &record, 1, &count);
      highSurrogate_ = 0;
      lastCharacter_ = character;
      uint16_t repeats = record.Event.KeyEvent.wRepeatCount;
      if (repeats > 1) {
        repeatWord_ = word;
        repeatCharacter_ = character;
        repeatsLeft_ = static_cast<uint16_t>(repeats - 1);
      }
      return word;
    }
    // The window took a new size while no key was waiting: the program
    // hears of it before the next key.
    if (HostScreenInUse() && pcmodel::ScreenResizePending()) return kScreenResizedKey;
    PresentScreen();
    HANDLE handles[2] = {ConsoleInput(), BreakEvent()};
    DWORD wait = HostScreenInUse() ? kWindowLookMilliseconds : INFINITE;
    if (WaitForMultipleObjects(2, handles, FALSE, wait) == WAIT_FAILED) {
      // The console is gone: end the run as a hangup would.
      EndRun(2);
      return kBreakWord;
    }
  }
}

}  // namespace

pcmodel::Keyboard& ConsoleKeyboard() {
  return gKeys;
}

void TakeEventsBeforeKey() {
  if (ConsoleIsOpen()) gKeys.TakeEventsBeforeKey();
}

}  // namespace winhost
