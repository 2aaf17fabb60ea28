// The machine's keyboard on the console. The console's own input queue is
// the PC's keyboard buffer: an event is taken from it only when a key is read
// (or when it is no key at all), so keys typed ahead stay in order and what
// the program never read is left for the command prompt.
#include "console_session.h"
#include "key_words.h"
#include "platform/process.h"
#include "windows_host.h"

namespace winhost {

namespace {

class ConsoleKeys : public pcmodel::Keyboard {
 public:
  bool KeyWaiting() override;
  uint16_t ReadKey() override;
  void TakeEventsBeforeKey() {
    uint16_t word;
    NextKeyWord(&word);
  }

 private:
  bool NextKeyWord(uint16_t* word);

  // A held key's further repeats (the console folds them into one event).
  uint16_t repeatWord_ = 0;
  uint16_t repeatsLeft_ = 0;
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
bool ConsoleKeys::NextKeyWord(uint16_t* word) {
  for (;;) {
    INPUT_RECORD record;
    DWORD count = 0;
    if (!PeekConsoleInputW(ConsoleInput(), &record, 1, &count) || count == 0) return false;
    if (record.EventType == KEY_EVENT &&
        BiosWordForConsoleKey(KeyOf(record.Event.KeyEvent), word)) {
      return true;
    }
    ReadConsoleInputW(ConsoleInput(), &record, 1, &count);
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) ResizeScreen();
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
    repeatsLeft_ = 1;
    return true;
  }
  uint16_t word;
  return NextKeyWord(&word);
}

uint16_t ConsoleKeys::ReadKey() {
  if (!ConsoleIsOpen()) return kBreakWord;
  for (;;) {
    if (repeatsLeft_ > 0) {
      --repeatsLeft_;
      return repeatWord_;
    }
    if (TakeBreakRequest()) return kBreakWord;
    uint16_t word;
    if (NextKeyWord(&word)) {
      INPUT_RECORD record;
      DWORD count = 0;
      ReadConsoleInputW(ConsoleInput(), &record, 1, &count);
      uint16_t repeats = record.Event.KeyEvent.wRepeatCount;
      if (repeats > 1) {
        repeatWord_ = word;
        repeatsLeft_ = static_cast<uint16_t>(repeats - 1);
      }
      return word;
    }
    PresentScreen();
    HANDLE handles[2] = {ConsoleInput(), BreakEvent()};
    if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_FAILED) {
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
