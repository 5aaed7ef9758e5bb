#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace korvane {

// What a file is, by its mode, for a message that refuses it: the window
// and korvane-calc say it in the same words.
//   FileKindName(S_IFIFO | 0644) -> "a FIFO"
//   NotARegularFileWords(S_IFDIR | 0755) -> "it is a directory, not a regular file"
std::string_view FileKindName(mode_t mode);
std::string NotARegularFileWords(mode_t mode);

}  // namespace korvane
