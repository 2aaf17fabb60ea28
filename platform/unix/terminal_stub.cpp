// Until the terminal presenter exists, standard output is never the screen.
#include "unix_host.h"

namespace unixhost {

bool StdoutIsScreen() { return false; }
void WriteToScreen(const char*, size_t) {}
void CloseTerminal() {}

}  // namespace unixhost
