// LastKeyCharacter on the software PC: what the keyboard told of the key
// int 16h handed out last, else what its word's character byte stands for.
#include "code_page.h"
#include "pcmodel.h"
#include "platform/host_screen.h"

uint32_t LastKeyCharacter() {
  uint32_t told = pcmodel::LastKeyToldCharacter();
  if (told != 0) return told;
  uint16_t word = pcmodel::LastKeyWord();
  uint8_t byte = static_cast<uint8_t>(word);
  // An extended key (character byte 0, or 0xE0 beside a scan code on the
  // enhanced keyboard) stands for no character; nor does the resize word.
  if (byte == 0 || (byte == 0xE0 && (word >> 8) != 0)) return 0;
  // Enter, Escape, Backspace and the other control keys are their own
  // control characters, not the pictures the screen shows for those bytes.
  if (byte < 0x20 || byte == 0x7F) return byte;
  return hosted::UnicodeForByte(byte);
}
