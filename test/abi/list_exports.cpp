// SPDX-License-Identifier: MIT
// Prints the registry, one export a line: "<symbol> <name> <prototype>", for
// check_exports.cmake.  Exit status 2 and one line on stderr when the write
// fails.
#include <cstdio>

#include "exports.hpp"

int main() {
  for (const ormix_tools::export_entry& e : ormix_tools::exports)
    std::printf("%.*s %.*s %.*s\n", static_cast<int>(e.symbol.size()), e.symbol.data(),
                static_cast<int>(e.name.size()), e.name.data(),
                static_cast<int>(e.prototype.size()), e.prototype.data());
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("list_exports: cannot write to standard output\n", stderr);
    return 2;
  }
  return 0;
}
