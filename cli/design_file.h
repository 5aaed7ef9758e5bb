#pragma once

#include <string>

namespace korvane {

// korvane-calc --from FILE: the bytes of a saved design, read as the window
// reads one (a regular file only, through every symbolic link, never more
// than a design file may hold, and nothing waits on a FIFO or a device), or
// why not, in words for the line that names the file:
//   "it is a FIFO, not a regular file", "No such file or directory",
//   "it is larger than 64 KiB, which no saved design is"
struct DesignFile {
  std::string bytes;
  std::string problem;  // empty once read
};
DesignFile ReadDesignFile(const char* path);

}  // namespace korvane
