#include "gui/files/print_to_file.h"

#include <sys/mman.h>

#include <cerrno>

#include <QPrinter>

#include "gui/files/file_place.h"
#include "gui/files/file_reader.h"
#include "gui/files/user_file.h"

namespace korvane {
namespace {

// A printout of the winding sheet takes some tens of KiB a page; more than
// this would be no printout of it.
constexpr qsizetype kLargestPrintout = qsizetype{64} * 1024 * 1024;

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
  const FileRead printout = ReadOpenedFile(memory.Get(), kLargestPrintout);
  if (printout.problem) {
    return QStringLiteral("the printout could not be read back (%1)").arg(*printout.problem);
  }
  if (printout.bytes.isEmpty()) return QStringLiteral("the printout came out empty");
  return SaveUserFile(file, printout.bytes);
}

}  // namespace korvane
