// What the test machine's parts share.
#ifndef PLATFORM_TESTHOST_INTERNAL_H
#define PLATFORM_TESTHOST_INTERNAL_H

namespace testmachine {

void RunPollHook();
// Puts the process side (output, parameters, heap, clock, run end) back to
// its fresh state.
void ResetProcess();

}  // namespace testmachine

#endif
