/*
 * Plays through a child process, one text command and one JSON line at a time. All commands but
 * the final quit pass through send(), which checks the answer and keeps its "time"; a failure at
 * any step becomes a DriverError. After quit() no further command is accepted.
 */
#include "tests/support/driver_connection.h"

#include <cstdio>

namespace plumtoddle::testing {

namespace {

std::string point(engine::Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f %.3f", p.x, p.y);
  return buf;
}

// The end of the child's standard error, enough to see why it failed.
std::string tail(const std::string& text, size_t keep = 4000) {
  // A longer text keeps its last 4000 characters, marked by leading dots.
  return text.size() <= keep ? text : "..." + text.substr(text.size() - keep);
}

}  // namespace

DriverConnection::DriverConnection(const DriverLaunch& launch) : launch_(launch) {
  std::vector<std::string> argv = launch.wrapper;
  argv.push_back(launch.executable);
  argv.push_back("--headless");
  argv.push_back("--automation");
  argv.insert(argv.end(), launch.flags.begin(), launch.flags.end());
  child_ = std::make_unique<plumtoddle_test::ChildProcess>(argv, launch.env);
  if (!child_->started()) throw DriverError("could not start " + launch.executable);
}

DriverConnection::~DriverConnection() {
  if (!ended_) quit(10000);
}

nlohmann::json DriverConnection::send(const std::string& command) {
  if (ended_) throw DriverError("\"" + command + "\" sent after quit");
  if (!child_->write(command + "\n"))
    throw DriverError("could not send \"" + command + "\"; stderr:\n" + tail(child_->errorOutput()));
  const auto line = child_->readLine(launch_.answerTimeoutMs);
  if (!line) throw DriverError("no answer to \"" + command + "\"; stderr:\n" + tail(child_->errorOutput()));
  // With exceptions turned off, bad JSON comes back as a discarded value, so it can be reported
  // with the command that caused it.
  nlohmann::json answer = nlohmann::json::parse(*line, nullptr, false);
  if (answer.is_discarded() || !answer.is_object())
    throw DriverError("answer to \"" + command + "\" is not a JSON object: " + line->substr(0, 200));
  if (!answer.value("ok", false))
    throw DriverError("\"" + command + "\" refused: " + answer.value("error", std::string("(no error given)")));
  // time() returns this stored value without asking the child; an answer without "time" leaves it
  // as it was.
  if (answer.contains("time")) time_ = answer["time"].get<double>();
  return answer;
}

nlohmann::json DriverConnection::scene() { return send("scene"); }
nlohmann::json DriverConnection::events() { return send("events").at("events"); }

void DriverConnection::step(int frames) {
  // Zero frames send nothing, so a wait of 0 s costs no round trip.
  if (frames > 0) send("step " + std::to_string(frames));
}

void DriverConnection::tap(engine::Vec2 at) { send("tap " + point(at)); }

void DriverConnection::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", seconds);
  send("drag " + point(from) + " " + point(to) + " " + buf);
}

void DriverConnection::backKey() { send("key back"); }
double DriverConnection::time() { return time_; }

void DriverConnection::screenshot(const std::string& path) { send("screenshot " + path); }

int DriverConnection::quit(int timeoutMs) {
  if (ended_) return child_->wait(timeoutMs);
  // Set before writing, so that the destructor or a second quit() does not send the command again;
  // a second call only waits for the child.
  ended_ = true;
  child_->write("quit\n");
  child_->closeInput();
  return child_->wait(timeoutMs);
}

}  // namespace plumtoddle::testing
