#include "gui/files/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "gui/files/file_place.h"

namespace korvane {
namespace {

constexpr const char* kVariable = "XDG_RUNTIME_DIR";

// Where the system keeps the user's runtime folder while they are logged in.
std::optional<std::string> UsersRuntimeFolder() {
  const std::string folder = "/run/user/" + std::to_string(geteuid());
  struct stat status {};
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != geteuid() || (status.st_mode & 07777) != 0700) {
    return std::nullopt;
  }
  return folder;
}

}  // namespace

// The program has one thread yet: the environment is the C library's to
// read and change.
// NOLINTBEGIN(concurrency-mt-unsafe)
RuntimeFolderForQt::RuntimeFolderForQt() {
  const char* named = std::getenv(kVariable);
  if (named != nullptr && named[0] == '/') return;
  if (const std::optional<std::string> users = UsersRuntimeFolder()) {
    setenv(kVariable, users->c_str(), 1);
    return;
  }
  named_ = TemporaryFolder() + '/' + UnguessableName();
  setenv(kVariable, named_.c_str(), 1);
}
// NOLINTEND(concurrency-mt-unsafe)

void RuntimeFolderForQt::QtHasStarted() {
  if (named_.empty()) return;
  // Empty, unless something was put into it meanwhile: then it stays.
  rmdir(named_.c_str());
  named_.clear();
}

}  // namespace korvane
