// The window's executable: kestrix-appgen hands a run over to it when a window
// is wanted, so that a run without one never loads the window's libraries.
#include "app/run_main.hpp"
#include "hosts/window/window_row.hpp"

int main(int argc, char** argv) {
  return kx::run_main(argc, argv, kx::window_row.name, kx::make_window_host);
}
