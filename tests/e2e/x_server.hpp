#pragma once
// A virtual X server (Xvfb) of the test's own, and xdotool to type real keys on it.

#include <memory>
#include <optional>
#include <string>

#include "support/child_process.hpp"

namespace kx::test {

// Whether a program can be found on the PATH.
bool on_path(const std::string& program);

class XServer {
 public:
  // Starts Xvfb on a free display number, with one screen of this size.
  explicit XServer(const std::string& screen = "1280x1024");
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool running() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":N"

  // Runs xdotool with these arguments (shell words) on this display; its standard
  // output, or nothing when it fails.
  std::optional<std::string> xdotool(const std::string& args) const;

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace kx::test
