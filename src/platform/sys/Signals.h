#pragma once
// The termination signals of the process (SIGTERM, as a logout sends it, and Ctrl-C).
#include <functional>

namespace sys {

// From now on SIGTERM and SIGINT run handler in the application's event loop
// instead of ending the process. Call it first thing, before the application
// object or any other thread exists: every thread started afterwards (the event
// loop's helpers, the database engine's) keeps the two signals blocked, and one
// thread of its own takes them. So no signal interrupts a thread in the middle of
// its work, and the database engine's own handlers never run. Child processes
// start with the signals unblocked. When the event loop does not take a signal
// within a few seconds (the window thread hangs, or has left the loop), the
// signal ends the process at once, with 128 + its number.
void onTerminationSignal(std::function<void()> handler);

} // namespace sys
