#pragma once

#include <string>

namespace korvane {

// Qt looks into the runtime folder, $XDG_RUNTIME_DIR, once as it starts (for
// the file a flatpak sandbox puts there: the only look the window's start,
// its dialogs, saving and printing take), and makes the folder where it is
// missing: without XDG_RUNTIME_DIR as /tmp/runtime-USER, which stays, and
// with a relative one in the working folder. Where XDG_RUNTIME_DIR is not an
// absolute path, one is named before Qt starts: /run/user/UID where that is
// the user's own folder (mode 0700); else a name no one can guess in $TMPDIR
// or /tmp, which Qt makes for the user alone, and which goes again once Qt
// has started. The variable keeps naming it: changing the environment while
// Qt's threads run could pull it from under them.
class RuntimeFolderForQt {
 public:
  // Before the application object is made, while the program has one thread.
  RuntimeFolderForQt();
  ~RuntimeFolderForQt() { QtHasStarted(); }
  RuntimeFolderForQt(const RuntimeFolderForQt&) = delete;
  RuntimeFolderForQt& operator=(const RuntimeFolderForQt&) = delete;

  // Once the application object is made.
  void QtHasStarted();

 private:
  std::string named_;  // the folder named for Qt's start alone
};

}  // namespace korvane
