// SPDX-License-Identifier: MIT
//===-- pty_run: a command run on a terminal, its output in a file --===//
//
//   pty_run [--interrupt SECONDS] OUT COMMAND [ARG...]
//
// Runs COMMAND with stdin, stdout and stderr on a new pseudo-terminal in raw
// mode (the terminal adds no carriage returns of its own), writes every byte
// it printed to OUT and exits with its exit status.  With --interrupt it
// sends COMMAND a SIGINT SECONDS after its first output (for the accuracy
// tool: once its progress shows, the sweep has begun).  The tools test uses
// it to see what the accuracy tool draws on a terminal.  A failure of its own
// is one line on stderr and status 2.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

int fail(const char* what) {
  std::fprintf(stderr, "pty_run: %s: %s\n", what, std::strerror(errno));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using clock = std::chrono::steady_clock;
  double interrupt_after = -1;  // seconds; negative: no SIGINT
  bool usable = true;
  if (argc > 2 && std::strcmp(argv[1], "--interrupt") == 0) {
    char* end = nullptr;
    interrupt_after = std::strtod(argv[2], &end);
    usable = end != argv[2] && *end == '\0' && interrupt_after >= 0 && interrupt_after < 3600;
    argc -= 2;
    argv += 2;
  }
  if (!usable || argc < 3) {
    std::fputs("pty_run: usage: pty_run [--interrupt SECONDS] OUT COMMAND [ARG...]\n", stderr);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return fail(argv[1]);
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return fail("openpty");
  termios raw;
  if (tcgetattr(slave, &raw) != 0) return fail("tcgetattr");
  cfmakeraw(&raw);
  if (tcsetattr(slave, TCSANOW, &raw) != 0) return fail("tcsetattr");
  const pid_t child = fork();
  if (child < 0) return fail("fork");
  if (child == 0) {
    close(master);
    if (login_tty(slave) != 0) _exit(127);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  close(slave);
  // The master reads EIO once the last holder of the terminal has closed it.
  // Until the SIGINT is sent, the reads wait no longer than its time.
  std::optional<clock::time_point> interrupt_at;
  bool interrupted = interrupt_after < 0;
  char buf[4096];
  for (;;) {
    if (!interrupted && interrupt_at) {
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*interrupt_at - clock::now());
      pollfd p{master, POLLIN, 0};
      const int ready = wait.count() > 0 ? poll(&p, 1, static_cast<int>(wait.count())) : 0;
      if (ready < 0 && errno != EINTR) return fail("poll");
      if (ready == 0) {
        if (kill(child, SIGINT) != 0) return fail("kill");
        interrupted = true;
      }
      if (ready <= 0) continue;
    }
    const ssize_t n = read(master, buf, sizeof buf);
    if (n > 0 && !interrupt_at)
      interrupt_at = clock::now() + std::chrono::duration_cast<clock::duration>(
                                        std::chrono::duration<double>(interrupt_after));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (std::fwrite(buf, 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n))
      return fail(argv[1]);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return fail("waitpid");
  if (std::fclose(out) != 0) return fail(argv[1]);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  std::fprintf(stderr, "pty_run: %s ended by signal %d\n", argv[2], WTERMSIG(status));
  return 2;
}
