// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/warm_up.hpp: the environment of the load-time warm-up --===//
#ifndef ORMIX_MATH_TOOLS_WARM_UP_HPP
#define ORMIX_MATH_TOOLS_WARM_UP_HPP

#include <cfenv>

namespace ormix::math::tools {

// Held by each load-time warm-up while it builds its tables.  The tables are
// built in the default floating-point environment (round to nearest, no
// FTZ/DAZ, no traps), whatever the thread that loads the library has set, so
// that they are the same in every process.  On leaving, the thread gets its
// own environment back, exception flags included: loading the library raises
// no flag and clears none.
class warm_up_environment {
 public:
  warm_up_environment() noexcept : saved_ok_(std::fegetenv(&saved_) == 0) {
    std::fesetenv(FE_DFL_ENV);
  }
  ~warm_up_environment() {
    if (saved_ok_) std::fesetenv(&saved_);
  }
  warm_up_environment(const warm_up_environment&) = delete;
  warm_up_environment& operator=(const warm_up_environment&) = delete;

 private:
  std::fenv_t saved_;
  bool saved_ok_;
};

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_WARM_UP_HPP
