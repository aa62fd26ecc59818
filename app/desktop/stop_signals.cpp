#include "app/desktop/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <SDL.h>

#include <initializer_list>

namespace app {

namespace {

volatile sig_atomic_t stopSignal = 0;

// The default action of the signal that came: the process ends by it.
void endNow(int sig) {
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void onStop(int sig) {
  if (stopSignal != 0) endNow(sig);  // a second one: no more waiting
  stopSignal = sig;
  ::alarm(1);
}

void onAlarm(int) {
  if (stopSignal != 0) endNow(stopSignal);
}

}  // namespace

void watchStopSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction stop {};
  stop.sa_handler = onStop;
  sigemptyset(&stop.sa_mask);
  // No SA_RESTART: a blocking read (the driver's input) returns at once.
  stop.sa_flags = 0;
  for (int sig : {SIGINT, SIGTERM}) {
    struct sigaction before {};
    if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &stop, nullptr);
  }
  struct sigaction alarm {};
  alarm.sa_handler = onAlarm;
  sigemptyset(&alarm.sa_mask);
  ::sigaction(SIGALRM, &alarm, nullptr);
}

bool stopSignalled() { return stopSignal != 0; }

void endBySignalIfStopped() {
  if (stopSignal != 0) endNow(stopSignal);
}

}  // namespace app
