// SPDX-License-Identifier: MIT
//===-- test/support/fp_guard.hpp: a floating-point environment for one scope --===//
#ifndef ORMIX_TEST_SUPPORT_FP_GUARD_HPP
#define ORMIX_TEST_SUPPORT_FP_GUARD_HPP

#include <cfenv>

#include "fp_env.hpp"

namespace ormix_test {

// Sets the calling thread's rounding mode (and flush-to-zero and
// denormals-are-zero) for the life of the guard, and gives the thread back
// the whole environment it had, flags included, when the guard ends: also
// when an assertion leaves the test early.
class scoped_fp_environment {
 public:
  explicit scoped_fp_environment(const ormix_tools::fp_environment& env) {
    std::fegetenv(&saved_);
    applied_ = env.apply();
  }
  explicit scoped_fp_environment(int rounding)
      : scoped_fp_environment(ormix_tools::fp_environment{rounding}) {}
  ~scoped_fp_environment() { std::fesetenv(&saved_); }
  scoped_fp_environment(const scoped_fp_environment&) = delete;
  scoped_fp_environment& operator=(const scoped_fp_environment&) = delete;

  // The environment could be set.
  bool applied() const { return applied_; }

 private:
  std::fenv_t saved_;
  bool applied_;
};

}  // namespace ormix_test

#endif  // ORMIX_TEST_SUPPORT_FP_GUARD_HPP
