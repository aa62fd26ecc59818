// An X server of our own for one test (Xvfb on a free display).
#pragma once

#include <memory>
#include <string>

#include "child_process.h"

namespace plumtoddle_test {

class XServer {
 public:
  XServer() {
    // Xvfb picks a free display and writes its number to descriptor 3.
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"},
        std::vector<std::string>{}, 3);
    if (!process_->started()) {
      why_ = "Xvfb cannot be started (is the xvfb package installed? scripts/setup installs it)";
      return;
    }
    auto number = process_->readExtraLine(15000);
    if (!number || number->empty()) {
      why_ = "Xvfb did not start: " + process_->errorOutput();
      return;
    }
    display_ = ":" + *number;
  }
  ~XServer() { process_.reset(); }
  bool running() const { return !display_.empty(); }
  // The id of the visible window titled exactly `title` (xdotool waits for
  // it to be mapped); empty when there is none.
  std::string findWindow(const std::string& title) const {
    ChildProcess p({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + title + "$"},
                   {"DISPLAY=" + display_});
    p.closeInput();
    std::string out = p.allOutput(20000);
    p.wait(20000);
    return out.substr(0, out.find('\n'));
  }
  const std::string& display() const { return display_; }
  const std::string& whyNot() const { return why_; }

 private:
  std::unique_ptr<ChildProcess> process_;
  std::string display_, why_;
};

}  // namespace plumtoddle_test
