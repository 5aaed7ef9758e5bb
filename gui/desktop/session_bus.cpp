#include "gui/desktop/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

// Runs before the application object is made, while the program has one
// thread: the environment is the C library's to read and change.
// NOLINTBEGIN(concurrency-mt-unsafe)

namespace korvane {
namespace {

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

bool UserBusWaits() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat status {};
  return stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

void StartNoSessionBus() {
  if (Named("DBUS_SESSION_BUS_ADDRESS") || UserBusWaits()) return;
  // An address of a kind the library does not know: connecting fails at once.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace korvane

// NOLINTEND(concurrency-mt-unsafe)
