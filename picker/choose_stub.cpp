// Stand-in for the menu and the line editor until the screens exist: both
// report that nothing was chosen, so a run ends with "nothing chosen".
#include "screens.h"

RunStatus RunMenu(KeyCode& result) {
  result = kKeyEsc;
  return kRunGoesOn;
}

RunStatus EditLine(int16_t, int16_t, int16_t, ShortText<255>&, KeyCode& key) {
  key = kKeyEsc;
  return kRunGoesOn;
}
