#include "app/host_table.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace kx::test {
namespace {

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::string chosen(const std::vector<std::string>& args) {
  const ParseResult parsed = parse_command_line(args);
  return parsed.options ? std::string(choose_host(*parsed.options).name) : parsed.error;
}

// Under the test runner standard input is no terminal, so only the display decides.
TEST(HostTable, TheOptionOrTheDefaultRulePicksTheHost) {
  const bool window = find_host("window") != nullptr;
  const struct {
    const char* name;
    const char* display;
    std::vector<std::string> args;
    std::string host;
  } cases[] = {
      {"headless named", ":0", {"--headless"}, "headless"},
      {"no option, a display", ":0", {}, window ? "window" : "headless"},
      {"no option, no display: the last resort reports it",
       nullptr,
       {},
       window ? "window" : "headless"},
      {"the same host twice", nullptr, {"--headless", "--headless"}, "headless"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_EQ(chosen(c.args), c.host);
  }
}

TEST(HostTable, TwoHostsOnOneCommandLineAreRefused) {
  if (!find_host("window")) GTEST_SKIP() << "built without the window";
  EXPECT_EQ(chosen({"--window", "--headless"}), "choose one of --headless and --window");
}

// Every host that this build has is in --help, and the no-display hint names only
// hosts that need no display.
TEST(HostTable, HelpAndTheNoDisplayHintFollowTheTable) {
  const std::string help = help_text();
  for (const HostRow* row : host_table()) {
    SCOPED_TRACE(std::string(row->name));
    EXPECT_NE(help.find("  " + std::string(row->option) + " "), std::string::npos);
    const bool in_hint = options_without_display().find(row->option) != std::string::npos;
    EXPECT_EQ(in_hint, !row->needs_display);
    EXPECT_TRUE(row->make || !row->executable.empty()) << "a host must be made somewhere";
  }
}

}  // namespace
}  // namespace kx::test
