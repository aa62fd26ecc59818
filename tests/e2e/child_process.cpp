/*
 * Starts a program with its standard input and output on pipes and its standard error in a
 * temporary file, then talks to it a line at a time. The constructor does all the wiring; write()
 * and closeInput() feed the child, while both line readers share one loop with a deadline, each
 * over its own descriptor and buffer. wait() reaps the child and keeps the result in status_. Once
 * that is set, the pid is no longer signalled or waited for, since the system may have given it to
 * another process.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace plumtoddle_test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env, int extraFd) {
  // Writing to a child that has ended would otherwise kill the test process; ignored, the signal
  // becomes a failed ::write and write() returns false. The setting holds for the whole process.
  signal(SIGPIPE, SIG_IGN);
  int inPipe[2], outPipe[2], extraPipe[2] = {-1, -1};
  if (pipe(inPipe) != 0 || pipe(outPipe) != 0) return;
  if (extraFd >= 0 && pipe(extraPipe) != 0) return;
  char errTemplate[] = "/tmp/plumtoddle-e2e-stderr-XXXXXX";
  const int errFd = mkstemp(errTemplate);
  errPath_ = errTemplate;

  // Keyed by name, with the whole "NAME=value" string as the value, so a "PATH=/x" from env
  // replaces the inherited PATH instead of standing beside it.
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    const std::string s = *e;
    vars[s.substr(0, s.find('='))] = s;
  }
  for (const std::string& s : env) vars[s.substr(0, s.find('='))] = s;
  std::vector<std::string> envStrings;
  for (auto& [k, v] : vars) envStrings.push_back(v);
  // These hold bare pointers into envStrings and argvCopy, so both must be complete before the
  // pointers are taken and must outlive the spawn.
  std::vector<char*> envp, args;
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argvCopy = argv;
  for (auto& s : argvCopy) args.push_back(s.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, inPipe[0], 0);
  posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&fa, errFd, 2);
  if (extraFd >= 0) posix_spawn_file_actions_adddup2(&fa, extraPipe[1], extraFd);
  // The child must not keep the parent's pipe ends: holding a write end of its own input, it would
  // never see the end of input after closeInput(). The descriptors just set up by dup2 are spared.
  for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], extraPipe[0], extraPipe[1], errFd})
    if (fd > 2 && fd != extraFd) posix_spawn_file_actions_addclose(&fa, fd);
  if (posix_spawnp(&pid_, args[0], &fa, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&fa);
  // The parent gives up the child's ends too; with outPipe[1] still open here, reading out_ would
  // never reach the end of output.
  close(inPipe[0]);
  close(outPipe[1]);
  close(errFd);
  if (extraPipe[1] >= 0) close(extraPipe[1]);
  in_ = inPipe[1];
  out_ = outPipe[0];
  extra_ = extraPipe[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {in_, out_, extra_})
    if (fd >= 0) close(fd);
  if (!errPath_.empty()) unlink(errPath_.c_str());
}

bool ChildProcess::write(const std::string& text) {
  size_t done = 0;
  // A pipe may take only part of the text, so the rest is sent again from `done`. After
  // closeInput() only an empty text succeeds.
  while (in_ >= 0 && done < text.size()) {
    const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += size_t(n);
  }
  return done == text.size();
}

void ChildProcess::closeInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

void ChildProcess::sendSignal(int sig) {
  if (pid_ > 0 && !status_) kill(pid_, sig);
}

std::optional<std::string> ChildProcess::readLineFrom(int fd, std::string& buffer, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    // The buffer comes before the clock and the descriptor, so lines that arrived together need no
    // further read. From "a\nb\nc", two calls give "a" and "b", and "c" waits for its newline.
    if (const size_t nl = buffer.find('\n'); nl != std::string::npos) {
      std::string line = buffer.substr(0, nl);
      buffer.erase(0, nl + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (fd < 0 || left.count() <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    // A timeout or an interrupted poll goes round again, and the deadline check above decides
    // whether to give up.
    if (poll(&p, 1, int(left.count())) <= 0) continue;
    char chunk[65536];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    // An unfinished last line stays in the buffer, where allOutput() picks it up.
    if (n <= 0) return std::nullopt;
    buffer.append(chunk, size_t(n));
  }
}

std::optional<std::string> ChildProcess::readLine(int timeoutMs) { return readLineFrom(out_, outBuffer_, timeoutMs); }
std::optional<std::string> ChildProcess::readExtraLine(int timeoutMs) {
  return readLineFrom(extra_, extraBuffer_, timeoutMs);
}

// The timeout applies to each line, not to the whole, so a child that keeps writing can hold this
// longer than timeoutMs.
std::string ChildProcess::allOutput(int timeoutMs) {
  std::string all;
  while (auto line = readLine(timeoutMs)) all += *line + "\n";
  return all + outBuffer_;
}

int ChildProcess::wait(int timeoutMs) {
  if (status_) return *status_;
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int st = 0;
  while (true) {
    const pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &st, 0);
      // Remembered, so later calls also return -1 and the destructor leaves the pid alone.
      status_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // An exit with 3 gives 3; an end by SIGTERM (15) gives 143.
  status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return *status_;
}

std::string ChildProcess::errorOutput() const {
  std::ifstream in(errPath_);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace plumtoddle_test
