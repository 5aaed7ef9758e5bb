#include "gui/widgets/fonts.h"

#include <QFontInfo>
#include <QStringList>

namespace korvane {
namespace {

// DejaVu Serif runs wider than Sylfaen; narrowed to this stretch (in percent)
// the captions fit the label widths laid out for Sylfaen.
constexpr int kFallbackStretch = 78;

bool SylfaenInstalled() {
  static const bool installed = [] {
    QFont font(QStringLiteral("Sylfaen"));
    font.setStyleStrategy(QFont::NoFontMerging);
    return QFontInfo(font).family().compare(QStringLiteral("Sylfaen"), Qt::CaseInsensitive) == 0;
  }();
  return installed;
}

}  // namespace

QFont SylfaenFont(double points, bool bold, bool italic) {
  QFont font;
  if (SylfaenInstalled()) {
    font.setFamily(QStringLiteral("Sylfaen"));
  } else {
    font.setFamily(QStringLiteral("DejaVu Serif"));
    font.setStretch(kFallbackStretch);
  }
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QFont MonospacedFont(double points) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPointSizeF(points);
  return font;
}

}  // namespace korvane
