// SPDX-License-Identifier: MIT
// A fixture of check_layers.cmake: a header without includes.
