// SIGINT and SIGTERM end the game, in every state: the loop or the driver
// sees stopSignalled() and ends as when the window is closed (the settings
// are written as at every end); if the game has not ended a second later (a
// read that is slow, a frame that does not end), the signal ends the process
// as it would by default. SDL's own handlers, which only queue a quit event
// that a busy game may never read, are not used.
#pragma once

namespace app {

// Installs the handlers (not for a signal the parent had ignored); call first
// thing in main, before SDL starts.
void watchStopSignals();

// True once SIGINT or SIGTERM came.
bool stopSignalled();

// After the game has ended: a process stopped by a signal ends by that
// signal, so that whoever started it sees why it ended.
void endBySignalIfStopped();

}  // namespace app
