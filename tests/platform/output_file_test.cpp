/*
 * Takes the machine's output file through open_output_file(), write_line() and close_files(), then
 * reads it back from the disk. Calls out of that order, or a path that cannot be opened, end the
 * program with an error code.
 */
#include <gtest/gtest.h>

#include "support/bare_machine.hpp"
#include "support/temp_dir.hpp"

namespace kx::test {
namespace {

// The base class is built before m and destroyed after it, so the directory outlasts the machine.
class OutputFileService : public InTempDir {
 protected:
  BareMachine m;
};

TEST_F(OutputFileService, LinesEndInCrLfAndNothingIsAdded) {
  m.pc.open_output_file("out.txt");
  m.pc.write_line("first");
  m.pc.write_line("");
  // Quotes and the byte 0xDB must arrive unchanged, with no escaping or conversion.
  m.pc.write_line("  blanks \"quoted\" \xDB");
  m.pc.close_files();
  EXPECT_EQ(file_content("out.txt"), "first\r\n\r\n  blanks \"quoted\" \xDB\r\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(OutputFileService, AnExistingLongerFileHoldsExactlyTheNewData) {
  write_file("out.txt", std::string(5000, 'o'));
  m.pc.open_output_file("out.txt");
  m.pc.write_line("new");
  m.pc.close_files();
  EXPECT_EQ(file_content("out.txt"), "new\r\n");
}

TEST_F(OutputFileService, DataOfManyBlocksArrivesWhole) {
  std::string want;
  m.pc.open_output_file("out.txt");
  // The lines add up to 2890 bytes with their CR and LF.
  for (int i = 0; i < 300; ++i) {
    const std::string line = "line " + std::to_string(i);
    m.pc.write_line(line);
    want += line + "\r\n";
  }
  m.pc.close_files();
  EXPECT_EQ(file_content("out.txt"), want);
}

TEST_F(OutputFileService, OpeningTwiceIsFileAlreadyOpen) {
  m.pc.open_output_file("out.txt");
  // A different name, so the error comes from a file being open and not from the name.
  EXPECT_EQ(ending_status([&] { m.pc.open_output_file("other.txt"); }), 55);
  EXPECT_EQ(m.console.str(), "\nFile already open\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{});  // the file being written is dropped
}

TEST_F(OutputFileService, WritingWithNoFileIsBadFileNameOrNumber) {
  EXPECT_EQ(ending_status([&] { m.pc.write_line("x"); }), 52);
  EXPECT_EQ(m.console.str(), "\nBad file name or number\n");
}

TEST_F(OutputFileService, AMissingDirectoryIsPathNotFound) {
  EXPECT_EQ(ending_status([&] { m.pc.open_output_file("no/such/out.txt"); }), 76);
  EXPECT_EQ(m.console.str(), "\nPath not found\nno/such/out.txt: No such file or directory\n");
}

TEST_F(OutputFileService, EndingTheProgramClosesTheFile) {
  m.pc.open_output_file("out.txt");
  m.pc.write_line("kept");
  // Without close_files(), ending the program has to complete the file.
  EXPECT_EQ(ending_status([&] { m.pc.end_program(); }), 0);
  EXPECT_EQ(file_content("out.txt"), "kept\r\n");
}

}  // namespace
}  // namespace kx::test
