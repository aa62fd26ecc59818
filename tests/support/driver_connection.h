// A game connection to a child `plumtoddle --headless --automation`: every
// call is one driver command and its one-line JSON answer.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/support/game_connection.h"

namespace plumtoddle::testing {

// A command the driver refused, an answer that never came, or a child that
// ended: the message carries the command and the child's standard error.
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DriverLaunch {
  std::string executable;            // the plumtoddle executable
  std::vector<std::string> flags;    // after --headless --automation (--seed, --data-dir, ...)
  std::vector<std::string> wrapper;  // run under this command line (e.g. valgrind ...)
  std::vector<std::string> env;      // NAME=value added to the child's environment
  int answerTimeoutMs = 60000;       // per command
};

class DriverConnection : public GameConnection {
 public:
  explicit DriverConnection(const DriverLaunch& launch);
  ~DriverConnection() override;

  nlohmann::json scene() override;
  nlohmann::json events() override;
  void step(int frames) override;
  void tap(engine::Vec2 at) override;
  void drag(engine::Vec2 from, engine::Vec2 to, double seconds) override;
  void backKey() override;
  double time() override;

  // One command; its answer when "ok" is true, else a DriverError.
  nlohmann::json send(const std::string& command);
  // Writes the current frame as a PNG.
  void screenshot(const std::string& path);
  // Sends `quit` and waits for the child; its exit status.
  int quit(int timeoutMs = 60000);
  std::string errorOutput() const { return child_->errorOutput(); }

 private:
  DriverLaunch launch_;
  std::unique_ptr<plumtoddle_test::ChildProcess> child_;
  double time_ = 0;
  bool ended_ = false;
};

}  // namespace plumtoddle::testing
