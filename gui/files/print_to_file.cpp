#include "gui/files/print_to_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QByteArray>
#include <QPrinter>

#include "gui/files/file_place.h"
#include "gui/files/user_file.h"

namespace korvane {
namespace {

// The printout this process made, whole.
int ReadPrintout(int fd, QByteArray& bytes) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return errno;
  bytes.resize(static_cast<qsizetype>(status.st_size));
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t count =
        pread(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done), done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return count < 0 ? errno : EIO;
    done += count;
  }
  return 0;
}

}  // namespace

// QPrinter writes only into a file it opens by name, and QPdfWriter, which
// writes into memory, cannot take all that the print dialog sets (grey
// scale among it); so the printer is given the name of a file in memory.
std::optional<QString> PrintIntoFile(QPrinter& printer,
                                     const std::function<bool(QPrinter&)>& print) {
  const QString file = printer.outputFileName();
  const Descriptor memory(memfd_create("korvane-printout", MFD_CLOEXEC));
  if (!memory.IsOpen()) return Reason(errno);
  printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(memory.Get()));
  const bool printed = print(printer);
  printer.setOutputFileName(file);
  if (!printed) return QStringLiteral("the printout could not be made");
  QByteArray bytes;
  if (const int error = ReadPrintout(memory.Get(), bytes)) return Reason(error);
  if (bytes.isEmpty()) return QStringLiteral("the printout came out empty");
  return SaveUserFile(file, bytes);
}

}  // namespace korvane
