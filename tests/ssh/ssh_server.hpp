#pragma once
// An SSH server of the test's own on 127.0.0.1, with a host key and a client
// key made for the run, that lets in only the user who runs the test, with that
// key. It and every process of its sessions end with it.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.hpp"

namespace kx::test {

class SshServer {
 public:
  explicit SshServer(const std::filesystem::path& dir);  // keys and configuration go there
  ~SshServer();
  SshServer(const SshServer&) = delete;
  SshServer& operator=(const SshServer&) = delete;

  // Empty when it runs; else why it does not.
  const std::string& fault() const { return fault_; }
  pid_t pid() const;
  // The processes that its sessions run, by process id.
  std::vector<pid_t> session_processes() const;
  // The client's command line that runs `command` there in a terminal (ssh -tt),
  // or with none (ssh -T, as ssh runs a command when not told -t).
  std::vector<std::string> client(const std::string& command, bool terminal = true) const;
  std::string log() const;

 private:
  void start();

  std::filesystem::path dir_;
  std::string user_;
  int port_ = 0;
  std::unique_ptr<ChildProcess> server_;  // sshd
  std::string fault_;
};

// Every process below `pid`, children first.
std::vector<pid_t> descendants(pid_t pid);

}  // namespace kx::test
