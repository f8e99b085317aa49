// record-exit-status FILE PROGRAM ARGS...: runs the program and writes its exit
// status (or "signal N") to FILE, so that a test can learn
// how a program ended whose terminal went away. The program keeps its own
// reaction to a hang-up; only the recorder ignores it, after starting it.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FILE PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const pid_t child = ::fork();
  if (child < 0) return 1;
  if (child == 0) {
    ::execvp(argv[2], argv + 2);
    ::_exit(127);
  }
  std::signal(SIGHUP, SIG_IGN);
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGTERM, SIG_IGN);
  int st = 0;
  while (::waitpid(child, &st, 0) < 0) {
  }
  if (std::FILE* f = std::fopen(argv[1], "w")) {
    if (WIFEXITED(st)) {
      std::fprintf(f, "%d\n", WEXITSTATUS(st));
    } else {
      std::fprintf(f, "signal %d\n", WTERMSIG(st));
    }
    std::fclose(f);
  }
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}
