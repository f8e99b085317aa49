/*
 * Hands the command line to run_main, whose result becomes the exit status.
 */
#include "app/run_main.hpp"

int main(int argc, char** argv) {
  return kx::run_main(argc, argv);
}
