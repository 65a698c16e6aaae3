// SPDX-License-Identifier: MIT
// Linked with the library's objects but lroundf.cpp and truncf.cpp, for
// abi.description_check_detects: ormix_lroundf returning int where the
// header says long, and ormix_addedf, an export the library does not have
// (abi_fixture.map gives it a version node).  Written apart from the public
// header, which declares ormix_lroundf with its real type.
extern "C" {

__attribute__((visibility("default"))) int ormix_lroundf(float x) { return static_cast<int>(x); }

__attribute__((visibility("default"))) float ormix_addedf(float x) { return x; }

}  // extern "C"
