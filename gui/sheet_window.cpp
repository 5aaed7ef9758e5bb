/*
 * Builds a dialog that shows a sheet's drawings above its read-only text, with a row of buttons
 * below. A canvas widget sizes itself once from the drawings and paints them through PaintDrawing;
 * both steps use the same room and scale, so canvas and picture agree. The dialog owns the sheet,
 * and the canvas only refers to it. Clicks go to the actions handed in at construction, except
 * Close, which rejects the dialog.
 */
#include "gui/sheet_window.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "window/sheet_text.h"

namespace korvane {
namespace {

constexpr double kMmPerInch = 25.4;

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The drawings side by side at 1:1, on the screen's millimetres.
class DrawingsCanvas final : public QWidget {
 public:
  DrawingsCanvas(const std::vector<Drawing>& drawings, QWidget* parent)
      : QWidget(parent), drawings_(drawings) {
    setObjectName(QStringLiteral("Drawings"));
    setAccessibleName(QStringLiteral("Drawings of the proposed laminations"));
    setAccessibleDescription(Description(drawings));
    setFixedSize(SizeOnScreen());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    double x = 0;
    for (const Drawing& drawing : drawings_) {
      PaintDrawing(painter, drawing, QPointF(x, 0), PixelsPerMm(), 1);
      x += DrawingRoomMm(drawing, 1).width() * PixelsPerMm();
    }
  }

 private:
  // At 96 dots per inch this gives 96 / 25.4, about 3.78 pixels to the millimetre.
  double PixelsPerMm() const { return logicalDpiX() / kMmPerInch; }

  // What the drawings say, for a screen reader: each one's labels in order.
  static QString Description(const std::vector<Drawing>& drawings) {
    if (drawings.empty()) return ToQString(kNoCoreFitsLine);
    QStringList parts;
    for (const Drawing& drawing : drawings) {
      QStringList labels;
      for (const DrawnText& text : drawing.texts) labels << ToQString(text.text.View());
      labels << ToQString(ScaleCaption(drawing, 1).text.View());
      parts << labels.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral("; "));
  }

  // Widths add up and the tallest drawing sets the height: rooms of 40 x 30 and 50 x 20 mm make 90
  // x 30 mm, 340 x 113 pixels at 96 dpi. With no drawings the size is raised to 1 x 1.
  QSize SizeOnScreen() const {
    QSizeF size(0, 0);
    for (const Drawing& drawing : drawings_) {
      const QSizeF room = DrawingRoomMm(drawing, 1);
      size = QSizeF(size.width() + room.width(), std::max(size.height(), room.height()));
    }
    return (size * PixelsPerMm()).toSize().expandedTo(QSize(1, 1));
  }

  const std::vector<Drawing>& drawings_;
};

}  // namespace

SheetWindow::SheetWindow(QWidget* parent, SheetContent sheet, SheetWindowActions actions)
    : QDialog(parent), sheet_(std::move(sheet)), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("WindingSheet"));
  setWindowTitle(ToQString(kSheetTitle));
  auto* layout = new QVBoxLayout(this);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("DrawingsArea"));
  scroll->setWidgetResizable(false);
  // The canvas keeps a reference, so it gets the member: the parameter has been moved from and
  // ends with the constructor.
  drawings_ = new DrawingsCanvas(sheet_.drawings, scroll);
  scroll->setWidget(drawings_);
  // A canvas 200 pixels tall asks for 204; from 476 up the minimum stays at 480 and the rest is
  // reached by scrolling.
  scroll->setMinimumHeight(std::min(drawings_->height() + 4, 480));
  layout->addWidget(scroll, 3);

  text_ = new QPlainTextEdit(sheet_.text, this);
  text_->setObjectName(QStringLiteral("SheetText"));
  text_->setAccessibleName(QStringLiteral("Winding sheet"));
  text_->setReadOnly(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
  layout->addWidget(text_, 2);

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  print_ = AddButton(QStringLiteral("&Print..."), "Print");
  savePdf_ = AddButton(QStringLiteral("Save P&DF..."), "SavePdf");
  saveSvg_ = AddButton(QStringLiteral("Save &SVG..."), "SaveSvg");
  copy_ = AddButton(QStringLiteral("C&opy"), "Copy");
  buttons->addWidget(print_);
  buttons->addWidget(savePdf_);
  buttons->addWidget(saveSvg_);
  buttons->addWidget(copy_);
  buttons->addStretch();
  close_ = AddButton(QStringLiteral("Close"), "Close");
  buttons->addWidget(close_);
  print_->setDefault(true);

  // The actions are called without a check, and an empty std::function throws when called, so the
  // caller must set all four.
  connect(print_, &QPushButton::clicked, this, [this] { actions_.print(this); });
  connect(savePdf_, &QPushButton::clicked, this, [this] { actions_.savePdf(this); });
  connect(saveSvg_, &QPushButton::clicked, this, [this] { actions_.saveSvg(this); });
  connect(copy_, &QPushButton::clicked, this, [this] { actions_.copy(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  const QSize available = parent != nullptr && parent->screen() != nullptr
                              ? parent->screen()->availableGeometry().size()
                              : QSize(1280, 1024);
  // At most nine tenths of the parent's screen; without a parent the limit is 1152 x 922, so the
  // height of 760 stands.
  resize(QSize(drawings_->width() + 48, 760).boundedTo(available * 0.9));
  print_->setFocus();
}

QPushButton* SheetWindow::AddButton(const QString& text, const char* name) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(QString::fromLatin1(name));
  // Push buttons in a dialog are auto-default unless told otherwise, and the focused one would
  // then take Enter from Print.
  button->setAutoDefault(false);
  return button;
}

}  // namespace korvane
