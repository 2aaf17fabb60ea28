// The console while a program shows the PC's screen in it: what the session,
// the presenter and the keyboard share.
#ifndef PLATFORM_WINDOWS_CONSOLE_SESSION_H
#define PLATFORM_WINDOWS_CONSOLE_SESSION_H

#include <windows.h>

#include "pcmodel.h"

namespace winhost {

HANDLE ConsoleInput();
HANDLE ConsoleOutput();
// Signalled by the Ctrl-C and Ctrl-Break handler.
HANDLE BreakEvent();
// Whether a break arrived through the handler since the last call.
bool TakeBreakRequest();

pcmodel::Observer& ScreenObserver();
pcmodel::Keyboard& ConsoleKeyboard();
pcmodel::Mouse& ConsoleMousePort();

// Takes the events in the input queue up to the first key (which stays):
// mouse events go to the driver, a new window size to the presenter.
void TakeEventsBeforeKey();
void FeedMouse(const MOUSE_EVENT_RECORD& event);
void StopMouseReports();

}  // namespace winhost

#endif
