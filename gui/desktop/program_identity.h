#pragma once

namespace korvane {

// The name, version, organisation domain and desktop entry by which Qt, the
// window manager (WM_CLASS) and the desktop know the program. Set before the
// command line is read and before the application object is made.
inline constexpr const char* kProgramName = "korvane";
void SetProgramIdentity();

}  // namespace korvane
