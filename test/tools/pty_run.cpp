// SPDX-License-Identifier: MIT
//===-- pty_run: a command run on a terminal, its output in a file --===//
//
//   pty_run OUT COMMAND [ARG...]
//
// Runs COMMAND with stdin, stdout and stderr on a new pseudo-terminal in raw
// mode (the terminal adds no carriage returns of its own), writes every byte
// it printed to OUT and exits with its exit status.  The tools test uses it
// to see what the accuracy tool draws on a terminal.  A failure of its own is
// one line on stderr and status 2.
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int fail(const char* what) {
  std::fprintf(stderr, "pty_run: %s: %s\n", what, std::strerror(errno));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("pty_run: usage: pty_run OUT COMMAND [ARG...]\n", stderr);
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
  char buf[4096];
  for (;;) {
    const ssize_t n = read(master, buf, sizeof buf);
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
