// Key input for the console: character codes, extended keys as 0 then the
// scan code, and Ctrl-Break.
#include "console_internal.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/process.h"

namespace {

const uint16_t kCtrlBreakWord = 0x0000;
const uint8_t kCtrlC = 3;
const uint8_t kBreakExitCode = 255;
// The BIOS keyboard buffer holds 15 keys; a few more reads make sure it is
// empty even if keys arrive while it is being emptied, without ever spinning
// on a keyboard that keeps saying a key waits.
const uint16_t kMostKeysToEmpty = 64;

// The scan code of an extended key, given by the next ReadKeyByte.
bool gScanPending = false;
uint8_t gPendingScan = 0;
// A key that KeyWaiting took from the BIOS to look at it.
bool gKeyHeld = false;
uint16_t gHeldKey = 0;

// Ctrl-Break: the keyboard is emptied, "^C" and a line end go to the screen
// at the cursor, and the run ends with 255 (the screen stays as it is).
void BreakRun() {
  console::ForgetHeldKeys();
  for (uint16_t i = 0; i < kMostKeysToEmpty && BiosKeyWaiting(); ++i) BiosReadKey();
  ConsoleWrite("^C\r\n", 4);
  EndRun(kBreakExitCode);
}

// The first byte of a BIOS key word; an extended key leaves its scan code
// for the next read.
uint8_t FirstByteOf(uint16_t key) {
  uint8_t character = static_cast<uint8_t>(key);
  if (character == 0) {
    gScanPending = true;
    gPendingScan = static_cast<uint8_t>(key >> 8);
  }
  return character;
}

}  // namespace

namespace console {

void ForgetHeldKeys() {
  gScanPending = false;
  gKeyHeld = false;
}

}  // namespace console

uint8_t ReadKeyByte() {
  StartConsole();
  if (RunEndCode() != 0) return 0;
  if (gScanPending) {
    gScanPending = false;
    return gPendingScan;
  }
  if (gKeyHeld) {
    gKeyHeld = false;
    return FirstByteOf(gHeldKey);
  }
  uint16_t key = BiosReadKey();
  // A host that cannot give keys any more (no terminal, a test script run
  // dry) ends the run instead of answering.
  if (RunEndCode() != 0) return 0;
  if (key == kCtrlBreakWord) {
    BreakRun();
    return 0;
  }
  return FirstByteOf(key);
}

bool KeyWaiting() {
  StartConsole();
  if (RunEndCode() != 0) return true;
  if (gScanPending || gKeyHeld) return true;
  if (!BiosKeyWaiting()) return RunEndCode() != 0;
  // The key is taken now so that a break is seen here, as DOS sees it while
  // a program polls the keyboard; any other key is held for ReadKeyByte.
  uint16_t key = BiosReadKey();
  if (RunEndCode() != 0) return true;
  if (key == kCtrlBreakWord || static_cast<uint8_t>(key) == kCtrlC) {
    BreakRun();
    return true;
  }
  gKeyHeld = true;
  gHeldKey = key;
  return true;
}
