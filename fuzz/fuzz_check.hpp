#pragma once
// A property a fuzzer checks: when it does not hold, what failed is said and the
// run aborts, so that libFuzzer keeps the input as a finding.

#include <cstdio>
#include <cstdlib>

inline void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}
