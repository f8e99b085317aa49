// Redirected standard input: any bytes (NUL and 255 included), a megabyte of
// them, a stream that stops half-way through typing. Nothing crashes, and the
// run ends as a model of the form predicts: at the end of the input the
// program ends as end_program does and nothing is saved.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <thread>

#include "reliability/harness/driver.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

using namespace kx::reliability;

const std::string earlier = "An earlier application\r\n";

// Random bytes of every value but Escape and 127, which would end the run early.
std::string random_bytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < n) {
    const auto b = static_cast<char>(rng() & 0xFF);
    if (b != 27 && b != 127) s.push_back(b);
  }
  return s;
}

std::string every_byte_value() {
  std::string s;
  for (int round = 0; round < 2; ++round) {
    for (int b = 0; b < 256; ++b) {
      if (b != 27 && b != 127) s.push_back(static_cast<char>(b));
    }
  }
  std::shuffle(s.begin(), s.end(), std::mt19937(7));
  return s;
}

const std::string megabyte = random_bytes(1 << 20, 1994);

FormModel model_of(const std::string& bytes) {
  FormModel m;
  for (char b : bytes) m.take_byte(static_cast<std::uint8_t>(b));
  return m;
}

struct StreamCase {
  const char* name;
  std::string bytes;
  Outcome outcome;
};
// Failures name the case instead of dumping its bytes.
void PrintTo(const StreamCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<StreamCase>& stream_cases() {
  static const std::vector<StreamCase> cases{
      {"nothing_at_all", "", Outcome::editing},
      {"nul_and_255_are_keys_that_do_nothing", std::string(" \0\xff\0H\r\xff", 7),
       Outcome::editing},
      {"ends_in_the_middle_of_a_word", " Night O", Outcome::editing},
      {"ends_while_a_page_fades_in", " Night\r\r\r\r", Outcome::editing},
      {"every_byte_value", every_byte_value(), Outcome::editing},
      {"every_byte_value_then_save", every_byte_value() + "\x7f", Outcome::saved},
      {"a_megabyte", megabyte, Outcome::editing},
      {"a_megabyte_then_save", megabyte + "\x7f", Outcome::saved},
      {"escape_after_typing", " Night\x1b Owl\x7f", Outcome::escaped},
  };
  return cases;
}

class RedirectedInput : public ::testing::TestWithParam<StreamCase> {};

// In-process, through the same reading of a descriptor that standard input gets.
TEST_P(RedirectedInput, EndsAsTheModelPredicts) {
  const StreamCase& c = GetParam();
  const FormModel model = model_of(c.bytes);
  ASSERT_EQ(model.outcome(), c.outcome);
  TempDir dir;
  write_file("input", c.bytes);
  const int fd = ::open("input", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    MemoryFileSystem files;
    files.files[app_file] = earlier;
    ProgramRun run({.file_system = &files, .input_fd = fd});
    run.run();
    EXPECT_EQ(compare_with_model(run.program->state(), model), "");
    EXPECT_EQ(check_end(run, files, model, earlier), "");
  }
  ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Streams, RedirectedInput, ::testing::ValuesIn(stream_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The real program through a pipe, all the streams at once, and with standard
// input closed or the null device: the closing lines on standard output and
// kestrix.app exactly when the model says the run saved.
TEST(RedirectedInputOfTheRealProgram, EndsAsTheModelPredicts) {
  struct Run {
    std::string name;
    ChildSetup setup;
    std::string bytes;
    TempDir dir{TempDir::Enter::no};
    std::unique_ptr<ChildProcess> child{};
    std::thread writer{};
  };
  std::vector<Run> runs;
  for (const StreamCase& c : stream_cases()) {
    runs.push_back({c.name, {.args = {"--headless"}, .errors_into_output = true}, c.bytes});
  }
  for (const char* redirect : {"<&-", "</dev/null"}) {
    runs.push_back(
        {std::string("standard input ") + redirect,
         {.program = "/bin/sh",
          .args = {"-c", std::string("exec \"$0\" --headless ") + redirect, appgen_path()},
          .errors_into_output = true},
         ""});
  }
  for (Run& r : runs) {
    write_file(r.dir.path() / "kestrix.app", earlier);
    r.setup.directory = r.dir.path();
    r.child = std::make_unique<ChildProcess>(r.setup);
    r.writer = std::thread([&r] {
      r.child->write_input(r.bytes);
      r.child->close_input();
    });
  }
  for (Run& r : runs) {
    r.writer.join();
    const ChildResult result = r.child->finish();
    const FormModel model = model_of(r.bytes);
    const bool saved = model.outcome() == Outcome::saved;
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.status, 0) << result.output;
    if (saved) {
      EXPECT_NE(result.output.find("Thank You For Applying For Kestrix!"), std::string::npos);
    } else {
      EXPECT_EQ(result.output, "");
    }
    EXPECT_EQ(file_content(r.dir.path() / "kestrix.app"), saved ? model.file() : earlier);
    EXPECT_EQ(list_dir(r.dir.path()), std::vector<std::string>{"kestrix.app"});
  }
}

}  // namespace
}  // namespace kx::test
