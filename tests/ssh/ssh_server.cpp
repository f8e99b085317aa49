/*
 * Sets up a private sshd on the loopback address, builds the command lines of clients that log in
 * to it, and takes down its whole process tree at the end. The constructor goes through start,
 * which makes the keys, writes the configuration, launches sshd and returns once the port accepts
 * connections. The failures it checks for end up in fault_, so a caller must read that before
 * using the server. server_ is null when sshd never ran or ended during the start, and the other
 * methods then give empty answers or -1. The process tree is read from /proc, which ties this to
 * Linux.
 */
#include "ssh_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace kx::test {

namespace {

using namespace std::chrono_literals;
constexpr const char* sshd = "/usr/sbin/sshd";  // it re-executes itself: an absolute path
// stop_time applies to each signal in turn, so the destructor may wait twice that, 10 s.
constexpr auto start_time = 10s, stop_time = 5s;

// A port that nothing listens on now.
int free_port() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  // Port 0 in the bind lets the system pick a free one, and getsockname tells which. On failure
  // the result stays 0.
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
    port = ntohs(a.sin_port);
  }
  ::close(s);
  return port;
}

// Connects and hangs up without a word, which is enough to show that sshd is listening.
bool accepts(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

bool run_quietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The commands pass through a shell, so a path with blanks needs the quotes; it must hold no
// single quote itself.
std::string quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// A snapshot from child to parent. A process that ends between the listing and the read is left
// out.
std::map<pid_t, pid_t> parents() {
  std::map<pid_t, pid_t> parent;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(e.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: the command may hold blanks and parentheses.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state;
    pid_t ppid;
    // From "12 (a) b) S 7" the last parenthesis leaves " S 7", so the parent is 7.
    if (rest >> state >> ppid) parent[std::stoi(name)] = ppid;
  }
  return parent;
}

}  // namespace

std::vector<pid_t> descendants(pid_t pid) {
  const std::map<pid_t, pid_t> parent = parents();
  std::vector<pid_t> found{pid};
  // The list grows while it is walked, level by level, hence the index: push_back may invalidate
  // iterators. If 10 started 20 and 20 started 30, it becomes 10, 20, 30, and the result is 30,
  // 20.
  for (std::size_t i = 0; i < found.size(); ++i) {
    for (const auto& [child, p] : parent) {
      if (p == found[i]) found.push_back(child);
    }
  }
  found.erase(found.begin());
  return {found.rbegin(), found.rend()};
}

SshServer::SshServer(const std::filesystem::path& dir) : dir_(dir) {
  if (const passwd* pw = ::getpwuid(::getuid())) user_ = pw->pw_name;
  start();
}

void SshServer::start() {
  if (::access(sshd, X_OK) != 0) {
    // The session tests skip on a fault that begins with "no sshd" and fail on any other, so keep
    // that beginning.
    fault_ = "no sshd (scripts/install-deps test installs openssh-server)";
    return;
  }
  std::filesystem::create_directories(dir_);
  const auto host_key = dir_ / "host_key", client_key = dir_ / "client_key";
  for (const auto& key : {host_key, client_key}) {
    if (!run_quietly("ssh-keygen -q -t ed25519 -N '' -f " + quoted(key))) {
      fault_ = "ssh-keygen failed";
      return;
    }
  }
  // copy_file throws if the target exists, so the directory must not come from an earlier run.
  std::filesystem::copy_file(client_key.string() + ".pub", dir_ / "authorized_keys");
  // The server's own privilege-separation directory, which its service would make.
  std::error_code ignored;
  // An error is not fatal here; if sshd cannot do without the directory, it ends and its log
  // becomes the fault.
  std::filesystem::create_directories("/run/sshd", ignored);
  port_ = free_port();
  // The temporary stream closes at the end of the statement, so the file is complete before sshd
  // reads it.
  std::ofstream(dir_ / "sshd_config")
      << "Port " << port_ << "\nListenAddress 127.0.0.1\nHostKey " << host_key.string()
      << "\nAuthorizedKeysFile " << (dir_ / "authorized_keys").string() << "\nAllowUsers " << user_
      << "\nPermitRootLogin prohibit-password\nPasswordAuthentication no\n"
         "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\nPidFile none\n"
         "PrintMotd no\nPrintLastLog no\nAcceptEnv LANG LC_* COLORTERM NO_COLOR\n";

  // -D keeps sshd in the foreground; otherwise it would detach, and server_ would no longer hold
  // the process whose descendants are the sessions.
  try {
    // Its log (-e: to standard error) is collected with its output.
    server_ = std::make_unique<ChildProcess>(ChildSetup{
        .program = sshd,
        .args = {"-f", (dir_ / "sshd_config").string(), "-D", "-e"},
        .input = std::filesystem::path("/dev/null"),
        .errors_into_output = true,
    });
  } catch (const std::runtime_error& e) {
    fault_ = e.what();
    return;
  }
  const auto end = std::chrono::steady_clock::now() + start_time;
  while (!accepts(port_)) {
    // Checked on each round, so a rejected configuration is reported at once instead of after the
    // full start_time.
    if (!server_->running()) {
      fault_ = "sshd ended: " + log();
      // Only after log() was read, which is empty without server_.
      server_.reset();
      return;
    }
    if (std::chrono::steady_clock::now() > end) {
      fault_ = "sshd does not listen: " + log();
      // server_ is kept here, so the destructor still stops the process.
      return;
    }
    std::this_thread::sleep_for(20ms);
  }
}

SshServer::~SshServer() {
  if (!server_) return;
  // The sessions first (they outlive a server that is told to stop), then the server.
  for (int sig : {SIGTERM, SIGKILL}) {
    // Found through sshd's process id, so this must precede its signal: once sshd is gone, its
    // children have another parent and cannot be traced.
    for (pid_t p : descendants(server_->pid())) ::kill(p, sig);
    server_->signal(sig);
    const auto end = std::chrono::steady_clock::now() + stop_time;
    while (server_->running() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(20ms);
    }
    if (!server_->running()) break;
  }
}

// Check for -1 before passing this to kill, where it means every process that may be signalled.
pid_t SshServer::pid() const {
  return server_ ? server_->pid() : -1;
}

std::vector<pid_t> SshServer::session_processes() const {
  return server_ ? descendants(server_->pid()) : std::vector<pid_t>{};
}

// The user's own ssh settings and known hosts stay out of it, and the host key, new in each run,
// is accepted unasked. BatchMode makes ssh fail where it would otherwise prompt and hang the test.
// SendEnv works only for names that the server's AcceptEnv lists.
std::vector<std::string> SshServer::client(const std::string& command, bool terminal) const {
  return {"ssh",
          terminal ? "-tt" : "-T",
          "-F",
          "/dev/null",
          "-i",
          (dir_ / "client_key").string(),
          "-p",
          std::to_string(port_),
          "-o",
          "StrictHostKeyChecking=no",
          "-o",
          "UserKnownHostsFile=/dev/null",
          "-o",
          "BatchMode=yes",
          "-o",
          "LogLevel=ERROR",
          "-o",
          "ConnectTimeout=10",
          "-o",
          "SendEnv=COLORTERM",
          user_ + "@127.0.0.1",
          command};
}

std::string SshServer::log() const {
  return server_ ? server_->output() : std::string();
}

}  // namespace kx::test
