/*
 * Builds the icon from two compiled-in XPM images and, on request, adds the icon theme's larger
 * pictures.
 */
#include "gui/desktop/program_icon.h"

#include <QPixmap>
#include <QString>

namespace korvane {
namespace {
#include "gui/icons/korvane-16.xpm"
#include "gui/icons/korvane-32.xpm"

constexpr int kLargestBuiltInSize = 32;
}  // namespace

QIcon BuiltInIcon() {
  QIcon icon;
  icon.addPixmap(QPixmap(korvane_32));
  icon.addPixmap(QPixmap(korvane_16));
  return icon;
}

QIcon ProgramIcon() {
  QIcon icon = BuiltInIcon();
  const QIcon themed = QIcon::fromTheme(QStringLiteral(KORVANE_APP_ID));
  for (const QSize& size : themed.availableSizes()) {
    // The built-in drawings stay in use up to 32 pixels; a theme without the icon lists no sizes.
    if (size.width() > kLargestBuiltInSize) icon.addPixmap(themed.pixmap(size));
  }
  return icon;
}

}  // namespace korvane
