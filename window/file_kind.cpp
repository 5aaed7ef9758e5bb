/*
 * Puts the file type held in a mode into words, and builds the refusal sentence from them;
 * permission bits do not matter.
 */
#include "window/file_kind.h"

#include <sys/stat.h>

namespace korvane {

std::string_view FileKindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISREG(mode)) return "a regular file";
  // Reached when the type bits match no kind above.
  return "not a file";
}

std::string NotARegularFileWords(mode_t mode) {
  return "it is " + std::string(FileKindName(mode)) + ", not a regular file";
}

}  // namespace korvane
