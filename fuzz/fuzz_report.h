#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace korvane::invariants {

// A broken invariant is a finding: tell what broke and stop, so that
// libFuzzer keeps the input.
[[noreturn]] inline void Found(const std::string& what) {
  std::fprintf(stderr, "broken invariant: %s\n", what.c_str());
  std::abort();
}

inline void FoundAny(const std::vector<std::string>& broken, const std::string& after) {
  if (broken.empty()) return;
  std::string what = after + ":";
  for (const std::string& violation : broken) what += "\n  " + violation;
  Found(what);
}

}  // namespace korvane::invariants
