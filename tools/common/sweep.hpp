// SPDX-License-Identifier: MIT
//===-- tools/common/sweep.hpp: strided sweeps over the inputs of an export --===//
//
// The inputs every check uses: for one-argument functions every N-th float bit
// pattern; for two-argument functions every pair of a set of special values,
// then strided pairs.  Deterministic, so two runs (or two libraries) see the
// same inputs in the same order.
#ifndef ORMIX_TOOLS_COMMON_SWEEP_HPP
#define ORMIX_TOOLS_COMMON_SWEEP_HPP

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "exports.hpp"

namespace ormix_tools {

// ±0, ±2^-149, the largest subnormal, ±2^-126, ±1e-30, ±0.5, ±1, ±1.5, ±2,
// ±3, ±4, ±10, ±1e30, the largest finite value, ±inf, ±NaN.
inline constexpr std::array<float, 32> special_floats = [] {
  constexpr float base[] = {0.0f,
                            0x1p-149f,
                            0x1.fffffcp-127f,
                            0x1p-126f,
                            1e-30f,
                            0.5f,
                            1.0f,
                            1.5f,
                            2.0f,
                            3.0f,
                            4.0f,
                            10.0f,
                            1e30f,
                            0x1.fffffep127f,
                            std::numeric_limits<float>::infinity()};
  std::array<float, 32> out{};
  std::size_t n = 0;
  for (float f : base) {
    out[n++] = f;
    out[n++] = -f;
  }
  out[n++] = std::numeric_limits<float>::quiet_NaN();
  out[n++] = -std::numeric_limits<float>::quiet_NaN();
  return out;
}();

inline constexpr std::uint64_t special_pairs = special_floats.size() * special_floats.size();

inline constexpr std::uint64_t splitmix(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15u;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

// The i-th pair of special values.
inline args special_pair(std::uint64_t i) {
  args a;
  a.x = special_floats[i / special_floats.size()];
  a.y = special_floats[i % special_floats.size()];
  a.yl = a.y;
  return a;
}

class sweep {
 public:
  // Every `step`-th bit pattern (one argument), or the special pairs and
  // 2^32 / step strided pairs (two arguments).
  sweep(signature sig, std::uint64_t step) : sig_(sig), step_(step ? step : 1) {
    const std::uint64_t strided = ((std::uint64_t(1) << 32) + step_ - 1) / step_;
    count_ = arity(sig) == 1 ? strided : special_pairs + strided;
  }

  std::uint64_t size() const { return count_; }

  args operator[](std::uint64_t i) const {
    args a;
    if (arity(sig_) == 1) {
      a.x = std::bit_cast<float>(static_cast<std::uint32_t>(i * step_));
      return a;
    }
    if (i < special_pairs) return special_pair(i);
    i -= special_pairs;
    const std::uint64_t r = splitmix(i);
    a.x = std::bit_cast<float>(static_cast<std::uint32_t>(i * step_));
    // y: near x for one pair in four (neighbours matter to nextafter, fmax,
    // hypot), anywhere otherwise
    const std::uint32_t xb = std::bit_cast<std::uint32_t>(a.x);
    a.y = std::bit_cast<float>((r & 3) == 0 ? xb + static_cast<std::uint32_t>((r >> 8) % 5) - 2
                                            : static_cast<std::uint32_t>(r >> 32));
    a.yl = a.y;
    if (sig_ == signature::f_fld && ((r >> 2) & 3) == 0)  // strictly between two floats
      a.yl = static_cast<long double>(a.x) * (1 + (((r >> 4) & 1) ? 0x1p-40L : -0x1p-40L));
    return a;
  }

 private:
  signature sig_;
  std::uint64_t step_;
  std::uint64_t count_;
};

}  // namespace ormix_tools

#endif  // ORMIX_TOOLS_COMMON_SWEEP_HPP
