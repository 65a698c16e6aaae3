// SPDX-License-Identifier: MIT
//===-- tools/accuracy/output.hpp: output streams whose every write is checked --===//
//
// The tool never reports success for output it did not manage to write: a
// full disk, a closed stdout or /dev/full end the run with one line on stderr
// and exit status 2.
#ifndef ORMIX_TOOLS_ACCURACY_OUTPUT_HPP
#define ORMIX_TOOLS_ACCURACY_OUTPUT_HPP

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace ormix_tools {

constexpr int exit_failure = 2;

// Prints "<prefix>: cannot write <what>: <reason>" on stderr; returns
// exit_failure.
inline int write_error(const char* prefix, std::string_view what, int err) {
  std::fprintf(stderr, "%s: cannot write %.*s: %s\n", prefix, static_cast<int>(what.size()),
               what.data(), std::strerror(err));
  return exit_failure;
}

// Flushes and closes stdout.  Returns 0, or the errno of the first failure
// (EIO when stdio recorded an error but no errno is left to tell which).
inline int close_stdout() {
  const bool failed_before = std::ferror(stdout) != 0;
  errno = 0;
  if (std::fflush(stdout) != 0 || failed_before) return errno ? errno : EIO;
  if (std::fclose(stdout) != 0) return errno ? errno : EIO;
  return 0;
}

// Checks before a long run that `path` can be opened for writing, creating
// it when missing.  The contents of an existing file are left alone until
// the real write.  Returns 0 or the errno.
inline int check_writable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  return ::close(fd) == 0 ? 0 : errno;
}

// A file written through stdio.  The first failed write keeps its errno and
// the writes after it are skipped; close() tells whether everything,
// including the final flush and close, succeeded.
class checked_file {
 public:
  explicit checked_file(std::string path) : path_(std::move(path)) {
    f_ = std::fopen(path_.c_str(), "w");
    if (!f_) err_ = errno ? errno : EIO;
  }
  checked_file(const checked_file&) = delete;
  checked_file& operator=(const checked_file&) = delete;
  ~checked_file() {
    if (f_) std::fclose(f_);
  }

  [[gnu::format(printf, 2, 3)]] void print(const char* format, ...) {
    if (!f_ || err_) return;
    va_list ap;
    va_start(ap, format);
    errno = 0;
    const int n = std::vfprintf(f_, format, ap);
    va_end(ap);
    if (n < 0) err_ = errno ? errno : EIO;
  }

  void put(std::string_view s) {
    if (!f_ || err_) return;
    errno = 0;
    if (std::fwrite(s.data(), 1, s.size(), f_) != s.size()) err_ = errno ? errno : EIO;
  }

  // Flushes and closes the file; returns 0 or the errno of the first failure.
  int close() {
    if (!f_) return err_;
    errno = 0;
    const bool flushed = std::fflush(f_) == 0 && !std::ferror(f_);
    if (!err_ && !flushed) err_ = errno ? errno : EIO;
    errno = 0;
    const bool closed = std::fclose(f_) == 0;
    f_ = nullptr;
    if (!err_ && !closed) err_ = errno ? errno : EIO;
    return err_;
  }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::FILE* f_ = nullptr;
  int err_ = 0;
};

}  // namespace ormix_tools

#endif  // ORMIX_TOOLS_ACCURACY_OUTPUT_HPP
