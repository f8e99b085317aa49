// The program's executable: the command line picks the host, or hands the run to
// the host's own executable.
#include "app/run_main.hpp"

int main(int argc, char** argv) {
  return kx::run_main(argc, argv);
}
