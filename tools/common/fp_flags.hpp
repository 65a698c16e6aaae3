// SPDX-License-Identifier: MIT
//===-- tools/common/fp_flags.hpp: the exception flags one call raises --===//
//
// The flags are FE_* bits as fetestexcept gives them, plus denormal_operand
// for the x86 denormal-operand flag (MXCSR bit 1), which no C exception
// names.  flags_of clears them, makes one call and reads them; measured_call
// does the same and keeps the result and errno too.  Without FENV_ACCESS the
// compiler may move floating-point operations across feclearexcept and
// fetestexcept, so the call goes through a volatile function pointer from an
// out-of-line function and its result into a volatile: the computation cannot
// be seen, folded or moved, and happens between the clear and the read.
#ifndef ORMIX_TOOLS_COMMON_FP_FLAGS_HPP
#define ORMIX_TOOLS_COMMON_FP_FLAGS_HPP

#include <bit>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "exports.hpp"
#include "fp_env.hpp"
#include "sweep.hpp"

// Out of line, and opaque to interprocedural analysis where GCC offers it,
// so that nothing of the callee is folded into a caller.
#ifndef ORMIX_TOOLS_OPAQUE
#if defined(__GNUC__) && !defined(__clang__)
#define ORMIX_TOOLS_OPAQUE [[gnu::noinline, gnu::noipa]]
#else
#define ORMIX_TOOLS_OPAQUE [[gnu::noinline]]
#endif
#endif

namespace ormix_tools {

inline constexpr int denormal_operand = 1 << 16;
static_assert((FE_ALL_EXCEPT & denormal_operand) == 0);

#ifdef ORMIX_TOOLS_HAVE_MXCSR
inline constexpr bool have_denormal_flag = true;
inline constexpr unsigned mxcsr_flags = 0x3fu;
inline constexpr unsigned mxcsr_de = 0x02u;
inline constexpr unsigned mxcsr_dm = 0x100u;  // the denormal-operand mask
#else
inline constexpr bool have_denormal_flag = false;
#endif

// The exceptions known here, each with its name.
struct named_flag {
  int flag;
  const char* name;
};
inline constexpr named_flag named_flags[] = {
    {FE_INVALID, "invalid"},     {FE_DIVBYZERO, "divbyzero"}, {FE_OVERFLOW, "overflow"},
    {FE_UNDERFLOW, "underflow"}, {FE_INEXACT, "inexact"},     {denormal_operand, "denormal"},
};

// "invalid|inexact", or "none".
inline std::string flag_names(int flags) {
  std::string s;
  for (const named_flag& f : named_flags)
    if (flags & f.flag) {
      if (!s.empty()) s += '|';
      s += f.name;
    }
  return s.empty() ? "none" : s;
}

// Whether the exception flags can be raised, read and cleared: an ABI
// without a floating-point unit (armel's soft-float) keeps none, and an
// emulator may drop the write that clears them (qemu-user's MIPS).  Probed
// once, with an invalid operation.
inline bool processor_has_flags() {
  static const bool has = [] {
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile float zero = 0;
    volatile float nan = zero / zero;
    (void)nan;
    const bool raised = std::fetestexcept(FE_INVALID) != 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    return raised && std::fetestexcept(FE_ALL_EXCEPT) == 0;
  }();
  return has;
}

// Clears every flag of the calling thread (x87 and SSE), DE included.  On
// x86 fnclex clears the x87 flags as feclearexcept does, in a fifth of the
// time.
inline void clear_flags() {
#if defined(ORMIX_TOOLS_HAVE_MXCSR) && (defined(__GNUC__) || defined(__clang__))
  __asm__ __volatile__("fnclex");
  _mm_setcsr(_mm_getcsr() & ~mxcsr_flags);
#else
  std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

inline int raised_flags() {
  int f = std::fetestexcept(FE_ALL_EXCEPT);
#ifdef ORMIX_TOOLS_HAVE_MXCSR
  if (_mm_getcsr() & mxcsr_de) f |= denormal_operand;
#endif
  return f;
}

// What a measured call finds in the vector registers.  A function may not
// depend on what its caller left there (the upper lanes of an argument's
// register included), but the code a compiler makes may compute on lanes
// whose values are never used, and raise flags there.  An export is called
// with every lane of every register holding a subnormal (0x0000'0001 as a
// float, 0x0000'0001'0000'0001 as a double), so such a lane raises the
// denormal flag, which the documented path, called from zeroed registers,
// does not raise.
enum class vector_registers { zeroed, poisoned };

template <vector_registers R>
inline void prepare_vector_registers() {
#ifdef ORMIX_TOOLS_HAVE_MXCSR
  constexpr std::uint32_t lane = R == vector_registers::poisoned ? 1 : 0;
  alignas(16) static constexpr std::uint32_t lanes[4] = {lane, lane, lane, lane};
  __asm__ __volatile__(
      "movaps %0, %%xmm0\n\tmovaps %0, %%xmm1\n\tmovaps %0, %%xmm2\n\tmovaps %0, %%xmm3\n\t"
      "movaps %0, %%xmm4\n\tmovaps %0, %%xmm5\n\tmovaps %0, %%xmm6\n\tmovaps %0, %%xmm7\n\t"
#ifdef __x86_64__
      "movaps %0, %%xmm8\n\tmovaps %0, %%xmm9\n\tmovaps %0, %%xmm10\n\tmovaps %0, %%xmm11\n\t"
      "movaps %0, %%xmm12\n\tmovaps %0, %%xmm13\n\tmovaps %0, %%xmm14\n\tmovaps %0, %%xmm15"
#endif
      ::"m"(lanes)
      : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7"
#ifdef __x86_64__
        ,
        "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15"
#endif
  );
#endif
}

// fn(a) through a volatile pointer, its result stored in a volatile, from
// vector registers prepared as R says.
template <signature S, vector_registers R>
ORMIX_TOOLS_OPAQUE void opaque_call(any_fn fn, const args& a) {
  using F = function_type<S>;
  F* volatile f = reinterpret_cast<F*>(fn);
  prepare_vector_registers<R>();
  if constexpr (S == signature::f_ff) {
    volatile float r = f(a.x, a.y);
    (void)r;
  } else if constexpr (S == signature::f_fld) {
    volatile float r = f(a.x, a.yl);
    (void)r;
  } else {
    volatile auto r = f(a.x);
    (void)r;
  }
}

template <vector_registers R = vector_registers::zeroed>
inline void call_opaque(signature sig, any_fn fn, const args& a) {
  visit(sig, [&](auto s) { opaque_call<decltype(s)::value, R>(fn, a); });
}

// The flags that fn(a) raises in the calling thread's environment.
template <vector_registers R = vector_registers::zeroed>
ORMIX_TOOLS_OPAQUE inline int flags_of(signature sig, any_fn fn, const args& a) {
  clear_flags();
  call_opaque<R>(sig, fn, a);
  return raised_flags();
}

// The flags of an export's call, from poisoned registers.
inline int export_flags_of(signature sig, any_fn fn, const args& a) {
  return flags_of<vector_registers::poisoned>(sig, fn, a);
}

// One call of an export from poisoned registers, errno 0 and no flag raised
// before it: its result, its errno and the flags it raised.
struct measured {
  result r;
  int flags = 0;
};

template <signature S>
ORMIX_TOOLS_OPAQUE void measured_call(any_fn fn, const args& a, measured& m) {
  using F = function_type<S>;
  F* volatile f = reinterpret_cast<F*>(fn);
  m.r.sig = S;
  errno = 0;
  clear_flags();
  prepare_vector_registers<vector_registers::poisoned>();
  if constexpr (S == signature::f_ff) {
    volatile float v = f(a.x, a.y);
    m.flags = raised_flags();
    m.r.f = v;
  } else if constexpr (S == signature::f_fld) {
    volatile float v = f(a.x, a.yl);
    m.flags = raised_flags();
    m.r.f = v;
  } else {
    volatile auto v = f(a.x);
    m.flags = raised_flags();
    if constexpr (std::is_same_v<std::remove_cv_t<decltype(v)>, float>)
      m.r.f = v;
    else
      m.r.i = v;
  }
  m.r.err = errno;
}

inline measured measure(signature sig, any_fn fn, const args& a) {
  measured m;
  visit(sig, [&](auto s) { measured_call<decltype(s)::value>(fn, a, m); });
  return m;
}

// The inputs whose flags are measured: the strided sweep of sweep.hpp, then
// signalling NaNs, which the sweep of two-argument functions reaches only by
// chance: alone (one argument) or paired both ways with each special value
// and with each other (two arguments; as a long double direction too).
class flag_inputs {
 public:
  flag_inputs(signature sig, std::uint64_t step) : sweep_(sig, step) {
    constexpr std::uint32_t snans[] = {0x7f800001u, 0xffa00000u, 0x7fbfffffu};
    for (std::uint32_t s : snans) {
      const float n = std::bit_cast<float>(s);
      if (arity(sig) == 1) {
        extra_.push_back(pair(n, 0));
        continue;
      }
      for (float v : special_floats) {
        extra_.push_back(pair(n, v));
        extra_.push_back(pair(v, n));
      }
      for (std::uint32_t t : snans) extra_.push_back(pair(n, std::bit_cast<float>(t)));
    }
  }

  std::uint64_t size() const { return sweep_.size() + extra_.size(); }
  args operator[](std::uint64_t i) const {
    return i < sweep_.size() ? sweep_[i] : extra_[i - sweep_.size()];
  }

 private:
  static args pair(float x, float y) {
    args a;
    a.x = x;
    a.y = y;
    // Converted, a signalling NaN would become a quiet one: the long double
    // direction is a signalling NaN of its own.
    a.yl = std::isnan(y) && (std::bit_cast<std::uint32_t>(y) & 0x00400000u) == 0
               ? std::numeric_limits<long double>::signaling_NaN()
               : static_cast<long double>(y);
    return a;
  }

  sweep sweep_;
  std::vector<args> extra_;
};

}  // namespace ormix_tools

#endif  // ORMIX_TOOLS_COMMON_FP_FLAGS_HPP
