#include "gui/files/kept_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>
#include <vector>

#include <QFile>

#include "gui/files/file_contents.h"

namespace korvane {
namespace {

constexpr int kVisibleNameTries = 100;

// "design.txt.old", then "design.txt.old-2" and on; a name too long for that
// is cut, between two characters.
std::string VisibleName(const std::string& name, int attempt) {
  const std::string suffix = attempt == 0 ? ".old" : ".old-" + std::to_string(attempt + 1);
  std::size_t kept = std::min(name.size(), std::size_t{NAME_MAX} - suffix.size());
  while (kept > 0 && kept < name.size() &&
         (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) {
    --kept;
  }
  return name.substr(0, kept) + suffix;
}

// The path of name in folder, for a message.
QString PathIn(int folder, const std::string& name) {
  std::string path(PATH_MAX, '\0');
  const ssize_t length = readlink(OwnPath(folder).c_str(), path.data(), path.size());
  path.resize(static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
  if (path != "/") path += '/';
  return QFile::decodeName(QByteArray::fromStdString(path + name));
}

// An unnamed file in folder, gone once it is closed; a named one where the
// file system cannot make unnamed files.
int OpenScratch(int folder, Descriptor& scratch, std::string& name) {
  const int fd = openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) {
    scratch = Descriptor(fd);
    return fd >= 0 ? 0 : errno;
  }
  Temporary named;
  if (const int error = CreateTemporary(folder, O_RDWR, 0600, named)) return error;
  scratch = std::move(named.file);
  name = std::move(named.name);
  return 0;
}

// Gives an unnamed file a name in folder.
int LinkUnnamed(int file, int folder, const std::string& name) {
  if (linkat(AT_FDCWD, OwnPath(file).c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return 0;
  }
  // Without /proc, what root may do.
  if (errno != ENOENT) return errno;
  return linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// The old texts whose put-back failed and that no file could be made for.
std::vector<Descriptor>& HeldTexts() {
  static std::vector<Descriptor> held;
  return held;
}

}  // namespace

KeptText::~KeptText() { Discard(); }

int KeptText::Keep(int fd, off_t size, int folder) {
  Descriptor beside(fcntl(folder, F_DUPFD_CLOEXEC, 0));
  int error = beside.IsOpen() ? 0 : errno;
  Descriptor elsewhere(open(TemporaryFolder().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  for (Descriptor* where : {&beside, &elsewhere}) {
    if (!where->IsOpen()) continue;
    error = OpenScratch(where->Get(), file_, hidden_);
    if (error == 0) {
      folder_ = std::move(*where);
      error = CopyContents(fd, file_.Get(), size);
    }
    if (error == 0) return 0;
    Discard();
  }
  return error;
}

int KeptText::PutBack(int fd, off_t size) const { return CopyContents(file_.Get(), fd, size); }

QString KeptText::LeaveForUser(const std::string& name, off_t size) {
  std::optional<QString> where = NameWhereKept(name);
  if (!where) where = CopyIntoTemporaryFolder(name, size);
  if (where) return QStringLiteral("its old text is in %1").arg(*where);
  return HoldOpen();
}

std::optional<QString> KeptText::NameWhereKept(const std::string& name) {
  for (int attempt = 0; attempt < kVisibleNameTries; ++attempt) {
    const std::string visible = VisibleName(name, attempt);
    const int error = hidden_.empty() ? LinkUnnamed(file_.Get(), folder_.Get(), visible)
                                      : TakeFreeName(folder_.Get(), hidden_, visible);
    if (error == 0) {
      hidden_.clear();
      return PathIn(folder_.Get(), visible);
    }
    if (error != EEXIST) break;
  }
  if (hidden_.empty()) return std::nullopt;
  // It keeps the name it was made with.
  return PathIn(folder_.Get(), std::exchange(hidden_, {}));
}

std::optional<QString> KeptText::CopyIntoTemporaryFolder(const std::string& name,
                                                         off_t size) const {
  const Descriptor folder(open(TemporaryFolder().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  for (int attempt = 0; folder.IsOpen() && attempt < kVisibleNameTries; ++attempt) {
    const std::string visible = VisibleName(name, attempt);
    Descriptor copy(openat(folder.Get(), visible.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!copy.IsOpen()) {
      if (errno == EEXIST) continue;
      break;
    }
    struct stat made {};
    int error = fstat(copy.Get(), &made) == 0 ? 0 : errno;
    if (error == 0) error = CopyContents(file_.Get(), copy.Get(), size);
    if (error == 0 && fsync(copy.Get()) != 0) error = errno;
    if (error == 0) error = copy.Close();
    if (error == 0) return PathIn(folder.Get(), visible);
    RemoveIfSame(folder.Get(), visible, made);
    break;
  }
  return std::nullopt;
}

// Where no file can be made, the text is still there to be copied.
QString KeptText::HoldOpen() {
  const QString path = QStringLiteral("/proc/%1/fd/%2").arg(getpid()).arg(file_.Get());
  HeldTexts().push_back(std::move(file_));
  return QStringLiteral("its old text can be copied from %1 until the program ends").arg(path);
}

void KeptText::Discard() {
  struct stat status {};
  if (!hidden_.empty() && fstat(file_.Get(), &status) == 0) {
    RemoveIfSame(folder_.Get(), hidden_, status);
  }
  hidden_.clear();
  file_.Close();
  folder_.Close();
}

}  // namespace korvane
