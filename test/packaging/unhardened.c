/* SPDX-License-Identifier: MIT */
/* A shared library linked without the hardening (lazy binding, no RELRO,
 * executable stack, text relocations on x86-64): the hardening check must
 * report each of these faults. */
int ormix_unhardened_value = 1;

#if defined(__x86_64__)
/* An absolute address stored in .text needs a dynamic relocation there. */
__asm__(".text\n.quad ormix_unhardened_value\n");
#endif

int ormix_unhardened_get(void) { return ormix_unhardened_value; }
