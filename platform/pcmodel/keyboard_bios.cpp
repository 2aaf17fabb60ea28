// int 16h of the software PC: keys come from whatever Keyboard is plugged in,
// after the word that tells of a new screen size when one is pending.
#include "pcmodel_state.h"
#include "platform/host_screen.h"
#include "platform/machine.h"

bool BiosKeyWaiting() {
  pcmodel::Activate();
  if (pcmodel::ScreenResizePending()) return true;
  pcmodel::Keyboard* keyboard = pcmodel::CurrentKeyboard();
  bool waiting = keyboard != nullptr && keyboard->KeyWaiting();
  // The keyboard's poll may have seen the terminal resized.
  return waiting || pcmodel::ScreenResizePending();
}

uint16_t BiosReadKey() {
  pcmodel::Activate();
  if (pcmodel::TakeResizeKey()) {
    pcmodel::NoteKeyRead(kScreenResizedKey, 0);
    return kScreenResizedKey;
  }
  pcmodel::Keyboard* keyboard = pcmodel::CurrentKeyboard();
  uint16_t word = keyboard != nullptr ? keyboard->ReadKey() : 0x0000;
  if (word == kScreenResizedKey) {
    // The keyboard's wait ended on a resize: that word tells of it.
    pcmodel::TakeResizeKey();
    pcmodel::NoteKeyRead(word, 0);
    return word;
  }
  pcmodel::NoteKeyRead(word, keyboard != nullptr ? keyboard->CharacterOfLastKey() : 0);
  return word;
}
