#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>

namespace korvane {

// The window, a file dialog's threads and a save hold 20 descriptors at once
// (counted on X11 while Save PDF's file dialog was open: with 18 or fewer
// allowed, the dialog's threads could not start, and GLib ended the program
// with SIGTRAP); a desktop's input methods, accessibility and printers add
// more.
inline constexpr rlim_t kFewestDescriptors = 64;
// The soft limit is raised this far at most: select(), which some libraries
// still use, cannot watch a descriptor numbered higher.
inline constexpr rlim_t kRaisedDescriptors = 1024;

// Raises the soft limit on open files (ulimit -n) to kRaisedDescriptors, or
// to the hard limit where that is lower, where it is below that; one it finds
// higher stays. Returns the line to end start-up with where fewer than
// kFewestDescriptors are left even so.
std::optional<std::string> RaiseDescriptorLimit();

}  // namespace korvane
