#pragma once

#include <functional>
#include <optional>

#include <QString>

class QPrinter;

namespace korvane {

// Prints with print, which draws on the printer it is given and says
// whether it could. Where the printer prints into a file (the print
// dialog's Print to File), the printout is made in memory first and the
// file is then written as SaveUserFile writes it, so that a FIFO, a device or
// a file of several links meets the same care as a saved file, and nothing
// waits on a FIFO. Returns why the file could not be written; nothing once
// it is.
std::optional<QString> PrintIntoFile(QPrinter& printer,
                                     const std::function<bool(QPrinter&)>& print);

}  // namespace korvane
