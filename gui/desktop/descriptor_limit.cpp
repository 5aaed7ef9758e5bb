/*
 * Lifts the process's soft limit on open files and words the refusal when too few remain.
 */
#include "gui/desktop/descriptor_limit.h"

#include <algorithm>

namespace korvane {

std::optional<std::string> RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::nullopt;
  const rlim_t raised = std::min(limit.rlim_max, kRaisedDescriptors);
  if (limit.rlim_cur < raised) {
    rlimit wanted = limit;
    wanted.rlim_cur = raised;
    // Only a successful call updates limit, so the check below sees what holds: a hard limit of 48
    // is refused.
    if (setrlimit(RLIMIT_NOFILE, &wanted) == 0) limit = wanted;
  }
  if (limit.rlim_cur >= kFewestDescriptors) return std::nullopt;
  return "korvane: only " + std::to_string(limit.rlim_cur) +
         " files may be open at once (ulimit -n); the window needs " +
         std::to_string(kFewestDescriptors);
}

}  // namespace korvane
