// The plumtoddle executable under its automation driver, with a data folder
// of its own: send a command, get its JSON answer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"

namespace plumtoddle_test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class DriverSession {
 public:
  static constexpr int kTimeoutMs = 30000;
  // Runs `plumtoddle --automation <flags>` with `dataDir` as its data folder,
  // through `wrapper` when one is given (e.g. {"/bin/sh", "-c", "... exec \"$0\" \"$@\""}).
  DriverSession(const std::vector<std::string>& flags, const std::string& dataDir,
                const std::vector<std::string>& env = {}, const std::vector<std::string>& wrapper = {});

  // Sends one command and returns its one-line answer (null JSON when none
  // came or it did not parse, with a test failure).
  nlohmann::json send(const std::string& command);
  ChildProcess& process() { return *process_; }
  // Closes the input and returns the exit status.
  int finish();

 private:
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace plumtoddle_test
