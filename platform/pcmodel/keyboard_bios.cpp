// int 16h of the software PC: keys come from whatever Keyboard is plugged in.
#include "pcmodel_state.h"
#include "platform/machine.h"

bool BiosKeyWaiting() {
  pcmodel::Activate();
  pcmodel::Keyboard* keyboard = pcmodel::CurrentKeyboard();
  return keyboard != nullptr && keyboard->KeyWaiting();
}

uint16_t BiosReadKey() {
  pcmodel::Activate();
  pcmodel::Keyboard* keyboard = pcmodel::CurrentKeyboard();
  return keyboard != nullptr ? keyboard->ReadKey() : 0x0000;
}
