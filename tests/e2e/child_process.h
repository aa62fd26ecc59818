// A child process with pipes on its standard input and output and its
// standard error in a file: how the end-to-end tests run the executable,
// Xvfb and xdotool.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace plumtoddle_test {

class ChildProcess {
 public:
  // `env` entries ("NAME=value") are added to (or replace in) this
  // process's environment. `extraFd`: when >= 0, a pipe whose write end the
  // child gets as that descriptor number (Xvfb's -displayfd).
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}, int extraFd = -1);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  bool write(const std::string& text);
  void closeInput();
  void sendSignal(int signal);
  // One line of standard output (without the newline); nullopt on timeout
  // or end of output.
  std::optional<std::string> readLine(int timeoutMs);
  std::optional<std::string> readExtraLine(int timeoutMs);
  // Exit status, or -1 when it has not ended within the timeout (it is then
  // killed), or 128 + signal when a signal ended it.
  int wait(int timeoutMs);
  std::string errorOutput() const;
  std::string allOutput(int timeoutMs);

 private:
  std::optional<std::string> readLineFrom(int fd, std::string& buffer, int timeoutMs);
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, extra_ = -1;
  std::string outBuffer_, extraBuffer_, errPath_;
  std::optional<int> status_;
};

}  // namespace plumtoddle_test
