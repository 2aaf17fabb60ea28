// A zero-terminated text on standard output, in pieces that WriteStdout
// takes, the same on every host.
#include "platform/process.h"

bool WriteStdoutText(const char* text) {
  for (;;) {
    uint16_t piece = 0;
    while (piece < 0xFFFF && text[piece] != '\0') ++piece;
    if (piece == 0) return true;
    if (!WriteStdout(text, piece)) return false;
    text += piece;
  }
}
