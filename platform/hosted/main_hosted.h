// The entry point's run that the hosted builds share: the program on the
// software PC, shown by the host's screen (a terminal, a console).
#ifndef PLATFORM_HOSTED_MAIN_HOSTED_H
#define PLATFORM_HOSTED_MAIN_HOSTED_H

namespace hosted {

// Powers the software PC on, lets the host install its screen behind it
// (opened at the program's first use of the screen), runs the program to its
// end and gives the screen back; returns the exit code. The host has taken
// its parameters and set up its process before.
int RunOnSoftwarePc(void (*installScreen)(), void (*closeScreen)());

}  // namespace hosted

#endif
