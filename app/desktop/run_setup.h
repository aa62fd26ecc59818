// What every desktop program that runs the game (the plumtoddle executable
// and the monkey) does with its flags before the game starts.
#pragma once

#include <cstdio>
#include <string>

#include "app/desktop/options.h"
#include "app/desktop/runtime.h"

namespace app {

// What the process needs whatever it was started with, first thing in main:
// standard input, output and error that were closed are opened on /dev/null
// (so that no file opened later takes their numbers and receives log lines
// or answers), and a file-size limit makes a write fail instead of killing
// the game (SIGXFSZ ignored; the store then keeps its old file); SIGINT
// and SIGTERM end the game within a second (stop_signals).
void prepareProcess();

// The runtime's configuration from the flags: the data folder made when one
// is given, the assets found. false with a one-line error naming the flag.
bool runtimeConfigFor(const Options& options, const char* argv0, RuntimeConfig* config, std::string* error);

// Standard output is kept for the driver's answers: descriptor 1 is pointed
// at standard error, so that nothing a library prints can break the JSON
// stream, and the returned stream writes to the original standard output.
std::FILE* reserveStdoutForAnswers();

// Prints "<program>: <message>" on standard error; returns the usage status 2.
int usageError(const char* program, const std::string& message);

}  // namespace app
