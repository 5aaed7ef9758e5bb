// The program's icon: the built-in 32 x 32 and 16 x 16 pictures of 16 colours
// always, and the icon theme's larger sizes where a theme holds the program's
// icon, as the package installs it into hicolor.
#include "gui/desktop/program_icon.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace korvane;

namespace {

const QColor kThemeColour(255, 0, 255);

QSet<int> Widths(const QIcon& icon) {
  QSet<int> widths;
  for (const QSize& size : icon.availableSizes()) widths.insert(size.width());
  return widths;
}

int Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

// An icon theme "hicolor" under root whose program icon is one flat colour,
// at 32, 48 and 256 pixels.
bool WriteTheme(const QString& root) {
  const QList<int> sizes{32, 48, 256};
  QString index = QStringLiteral("[Icon Theme]\nName=Hicolor\nDirectories=");
  QString sections;
  for (int size : sizes) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    index += folder + QLatin1Char(',');
    sections += QStringLiteral("\n[%1]\nSize=%2\nType=Fixed\n").arg(folder).arg(size);
    if (!QDir(root).mkpath(QStringLiteral("hicolor/") + folder)) return false;
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(kThemeColour);
    if (!picture.save(QStringLiteral("%1/hicolor/%2/%3.png").arg(root, folder, KORVANE_APP_ID))) {
      return false;
    }
  }
  QFile file(root + QStringLiteral("/hicolor/index.theme"));
  return file.open(QIODevice::WriteOnly) &&
         file.write((index + QLatin1Char('\n') + sections).toUtf8()) > 0;
}

}  // namespace

class ProgramIconTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QIcon::setThemeName(QStringLiteral("hicolor")); }

  void withoutThemeIconTheBuiltInPicturesServe() {
    QTemporaryDir empty;
    QIcon::setThemeSearchPaths({empty.path()});
    const QIcon icon = ProgramIcon();
    QCOMPARE(Widths(icon), (QSet<int>{16, 32}));
    for (int size : {16, 32}) {
      const QImage picture = icon.pixmap(size).toImage();
      QCOMPARE(picture.size(), QSize(size, size));
      QVERIFY2(Colours(picture) <= 16, qPrintable(QString::number(Colours(picture))));
    }
  }

  void theThemesLargerSizesJoinTheBuiltInPictures() {
    QTemporaryDir themes;
    QVERIFY(WriteTheme(themes.path()));
    QIcon::setThemeSearchPaths({themes.path()});
    const QIcon icon = ProgramIcon();
    QCOMPARE(Widths(icon), (QSet<int>{16, 32, 48, 256}));
    for (int size : {48, 256}) {
      const QImage picture = icon.pixmap(size).toImage();
      QCOMPARE(picture.size(), QSize(size, size));
      QCOMPARE(QColor(picture.pixel(size / 2, size / 2)), kThemeColour);
    }
    // The theme's own 32-pixel picture does not replace the built-in one.
    const QImage small = icon.pixmap(32).toImage();
    QVERIFY(QColor(small.pixel(16, 16)) != kThemeColour || Colours(small) > 1);
    QVERIFY(Colours(small) <= 16);
  }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
