// What the test machine's parts share.
#ifndef PLATFORM_TESTHOST_INTERNAL_H
#define PLATFORM_TESTHOST_INTERNAL_H

#include <stdint.h>

#include <string>
#include <vector>

namespace testmachine {

// The host screen's size back to 80x25, for the next UseHostScreen.
void ResetHostScreenSize();
// UTF-8 both ways, for typing and reading back text of any script; an
// invalid byte decodes as U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);
void AppendUtf8(std::string& text, uint32_t character);

void RunPollHook();
// Puts the process side (output, parameters, heap, clock, run end) back to
// its fresh state.
void ResetProcess();

}  // namespace testmachine

#endif
