#pragma once
// The termination signals of the process (SIGTERM, as a logout sends it, and Ctrl-C).
#include <functional>

namespace sys {

// From now on SIGTERM and SIGINT run handler in the event loop of the calling
// thread instead of ending the process. The signal handler itself only writes a
// byte into a pipe; a notifier on the pipe's other end calls handler.
void onTerminationSignal(std::function<void()> handler);

} // namespace sys
