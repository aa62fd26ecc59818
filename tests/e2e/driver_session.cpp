/*
 * Builds the command line for the executable and runs it as a ChildProcess, exchanging one command
 * line for one JSON answer line. A failed exchange is recorded as a test failure and gives null,
 * so the calling test carries on. TempFolder supplies the data folder and must outlive the session
 * that uses it.
 */
#include "driver_session.h"

#include <stdlib.h>

namespace plumtoddle_test {

TempFolder::TempFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "plumtoddle-e2e-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters in place, so tmpl has to be a modifiable
  // string.
  path_ = mkdtemp(tmpl.data());
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failure instead of throwing, which a destructor must
  // not do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

DriverSession::DriverSession(const std::vector<std::string>& flags, const std::string& dataDir,
                             const std::vector<std::string>& env, const std::vector<std::string>& wrapper) {
  std::vector<std::string> argv = {PLUMTODDLE_EXE, "--automation", "--data-dir",
                                   dataDir,        "--assets",     PLUMTODDLE_ASSET_DIR};
  argv.insert(argv.end(), flags.begin(), flags.end());
  // The build tree's assets may not exist yet: fall back to the lookup.
  if (!std::filesystem::is_directory(PLUMTODDLE_ASSET_DIR)) argv.erase(argv.begin() + 4, argv.begin() + 6);
  // Done last, because the erase above counts positions from the executable. With a "/bin/sh -c
  // script" wrapper, the executable becomes the script's $0.
  argv.insert(argv.begin(), wrapper.begin(), wrapper.end());
  process_ = std::make_unique<ChildProcess>(argv, env);
}

nlohmann::json DriverSession::send(const std::string& command) {
  EXPECT_TRUE(process_->write(command + "\n")) << command;
  auto line = process_->readLine(kTimeoutMs);
  if (!line) {
    ADD_FAILURE() << "no answer to \"" << command << "\"; stderr:\n" << process_->errorOutput();
    return nullptr;
  }
  // With exceptions off, bad JSON comes back as a discarded value and is reported below together
  // with the command.
  nlohmann::json j = nlohmann::json::parse(*line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    ADD_FAILURE() << "answer to \"" << command << "\" is not a JSON object: " << *line;
    return nullptr;
  }
  return j;
}

// The driver quits at the end of its input; if it is still running after kTimeoutMs, wait() kills
// it and this returns -1.
int DriverSession::finish() {
  process_->closeInput();
  return process_->wait(kTimeoutMs);
}

}  // namespace plumtoddle_test
