// Standard output that takes nothing (closed, a full device, a pipe whose
// reader has gone): the real program still saves and ends with the save's
// status, and says on standard error, in one line, what it could not write
// and why.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

const std::string earlier = "An earlier application\r\n";

struct Case {
  const char* name;
  const char* shell;    // runs "$0" (the program) with its standard output as the case has it
  bool read_only_file;  // kestrix.app may not be replaced: the save fails
  int status;
  std::string error_line;
};

const Case cases[] = {
    {"closed", "exec \"$0\" --headless >&-", false, 0,
     "kestrix-appgen: the closing instructions could not be written to standard output: Bad file "
     "descriptor\n"},
    {"full", "exec \"$0\" --headless >/dev/full", false, 0,
     "kestrix-appgen: the closing instructions could not be written to standard output: No space "
     "left on device\n"},
    // The reader has gone before the program starts, however loaded the machine.
    {"reader_gone", "exec 3> >(:); wait $!; exec \"$0\" --headless >&3 3>&-", false, 0,
     "kestrix-appgen: the closing instructions could not be written to standard output: Broken "
     "pipe\n"},
    {"failed_save_full", "exec \"$0\" --headless >/dev/full", true, 75,
     "kestrix-appgen: the failure's message (Path/File access error) could not be written to "
     "standard output: No space left on device\n"},
};

struct Seen {
  ChildResult result;
  std::string errors, file;
};

Seen run(const Case& c) {
  const TempDir dir(TempDir::Enter::no);
  write_file(dir.path() / "kestrix.app", earlier);
  if (c.read_only_file) ::chmod((dir.path() / "kestrix.app").c_str(), 0444);
  ChildProcess child(
      {.program = "/bin/bash", .args = {"-c", c.shell, appgen_path()}, .directory = dir.path()});
  child.write_input(" \x7f");  // saves the empty form
  Seen seen{.result = child.finish(), .errors = child.errors(), .file = {}};
  seen.file = file_content(dir.path() / "kestrix.app").value_or("");
  return seen;
}

TEST(UnwritableOutput, IsSaidInOneLineAndTheStatusStaysTheSaves) {
  std::vector<Seen> seen(std::size(cases));
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    threads.emplace_back([&, i] { seen[i] = run(cases[i]); });
  }
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(seen[i].result.exited) << "signal " << seen[i].result.signal;
    EXPECT_EQ(seen[i].result.status, c.status);
    EXPECT_EQ(seen[i].errors, c.error_line);
    EXPECT_EQ(seen[i].result.output, "");
    if (c.read_only_file) {
      EXPECT_EQ(seen[i].file, earlier);
    } else {
      EXPECT_EQ(seen[i].file.size(), 474u);  // the empty form, saved
    }
  }
}

}  // namespace
}  // namespace kx::test
