/*
 * Builds the icon from two built-in pictures, so Qt can pick the better size for each use.
 */
#include "gui/program_icon.h"

#include <QPixmap>

namespace korvane {
namespace {
#include "gui/icons/korvane-16.xpm"
#include "gui/icons/korvane-32.xpm"
}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  icon.addPixmap(QPixmap(korvane_32));
  icon.addPixmap(QPixmap(korvane_16));
  return icon;
}

}  // namespace korvane
