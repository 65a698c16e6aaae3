// SPDX-License-Identifier: MIT
//===-- test/errno/errno_shim.h: the switch of the stand-in libm --===//
#ifndef ORMIX_TEST_ERRNO_SHIM_H
#define ORMIX_TEST_ERRNO_SHIM_H

#ifdef __cplusplus
extern "C" {
#endif

// Sets the value stored in errno after each call of the calling thread; 0
// disarms the shim, which then leaves errno as the platform's function left
// it.  A thread starts disarmed.
void ormix_errno_shim_arm(int code);
// The calls the calling thread made through the shim so far.
unsigned long ormix_errno_shim_calls(void);
// The names of the functions the shim stands in for, null-terminated.
extern const char* const ormix_errno_shim_functions[];

#ifdef __cplusplus
}
#endif

#endif  // ORMIX_TEST_ERRNO_SHIM_H
