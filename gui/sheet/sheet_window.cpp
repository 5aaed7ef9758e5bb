#include "gui/sheet/sheet_window.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/desktop/window_fit.h"
#include "gui/sheet/construction_group.h"
#include "gui/sheet/construction_settings.h"
#include "gui/sheet/sheet_painter.h"
#include "gui/widgets/focus_ring.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/qt_text.h"
#include "window/sheet_text.h"

namespace korvane {
namespace {

// The share of the window's height the drawings and the text get.
constexpr int kDrawingsStretch = 3;
constexpr int kTextStretch = 2;
constexpr int kOpeningHeight = 760;
constexpr double kTextPoints = 9;

// What the drawings say, for a screen reader: each one's labels in order.
QString Description(const std::vector<Drawing>& drawings) {
  // The same words the note label shows, so a screen reader learns why nothing is drawn.
  if (drawings.empty()) return ToQString(kNoLaminationHoldsWords);
  QStringList parts;
  for (const Drawing& drawing : drawings) {
    QStringList labels;
    for (const DrawnText& text : drawing.texts) labels << ToQString(text.text.View());
    labels << ToQString(ScaleCaption(drawing, drawing.denominator).text.View());
    parts << labels.join(QStringLiteral(", "));
  }
  return parts.join(QStringLiteral("; "));
}

}  // namespace

// The drawings side by side at 1:1, on the screen's millimetres.
class DrawingsCanvas final : public QWidget {
 public:
  DrawingsCanvas(const std::vector<Drawing>& drawings, QWidget* parent)
      : QWidget(parent), drawings_(drawings) {
    setObjectName(QStringLiteral("Drawings"));
  }

  // The drawings have changed.
  void Refresh() {
    // The scroll area does not resize its widget, so this fixed size is what sets the scrolling
    // range; update() is still needed when a new sheet happens to have the same size.
    setFixedSize(SizeOnScreen());
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    double x = 0;
    for (const Drawing& drawing : drawings_) {
      PaintDrawing(painter, drawing, QPointF(x, 0), PixelsPerMm());
      // Advances by the same room that SizeOnScreen adds up, so the last drawing ends at the
      // canvas's right edge.
      x += DrawingRoomMm(drawing).width() * PixelsPerMm();
    }
  }

 private:
  // At a logical 96 dpi this is 96 / 25.4, about 3.78 pixels, so a drawing 100 mm wide takes about
  // 378.
  double PixelsPerMm() const { return logicalDpiX() / kMmPerInch; }

  QSize SizeOnScreen() const {
    QSizeF size(0, 0);
    for (const Drawing& drawing : drawings_) {
      const QSizeF room = DrawingRoomMm(drawing);
      // Widths add up and the tallest drawing sets the height, as the drawings stand in a single
      // row.
      size = QSizeF(size.width() + room.width(), std::max(size.height(), room.height()));
    }
    // Keeps the canvas at least one pixel each way when there are no drawings.
    return (size * PixelsPerMm()).toSize().expandedTo(QSize(1, 1));
  }

  // Refers to the window's own sheet_.drawings; assigning a new sheet changes the vector's
  // contents but not the vector object, so the reference stays good.
  const std::vector<Drawing>& drawings_;
};

SheetWindow* SheetWindow::Open(QWidget* over, const DesignRecord& shown, SheetDialogs dialogs) {
  auto* window = new SheetWindow(over, shown, dialogs);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowModality(Qt::WindowModal);
  // The window manager need not hand the keyboard back once the sheet has gone.
  connect(window, &QDialog::finished, over, [over] {
    over->activateWindow();
    over->raise();
  });
  ShowOverFreeArea(window);
  window->activateWindow();
  return window;
}

SheetWindow::SheetWindow(QWidget* parent, DesignRecord shown, SheetDialogs dialogs)
    : QDialog(parent), shown_(std::move(shown)), choices_(SheetChoices(shown_)), output_(dialogs) {
  setObjectName(QStringLiteral("WindingSheet"));
  setWindowTitle(ToQString(kSheetTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(BuildChooser());
  BuildConstruction();
  layout->addWidget(construction_);

  BuildDrawings();
  BuildText();
  layout->addWidget(drawingsArea_, kDrawingsStretch);
  layout->addWidget(noDrawing_);
  layout->addWidget(text_, kTextStretch);
  layout->addLayout(BuildButtons());

  ShowChoice(chooser_->currentIndex());
  connect(chooser_, &QComboBox::currentIndexChanged, this, &SheetWindow::ShowChoice);
  // Where the compositor places the window, no larger than the main window,
  // which it fits to its free area: centred over it, this fits there too.
  QSize opening(std::max(drawings_->width() + 48, minimumSizeHint().width()), kOpeningHeight);
  if (parent != nullptr) opening = opening.boundedTo(parent->window()->size());
  resize(opening);
  if (print_->isEnabled()) {
    print_->setFocus();
  } else {
    chooser_->setFocus();
  }
}

// The dialog hides itself as it goes, after this: the box that has the focus
// would end its edit then, into a window that is no more.
SheetWindow::~SheetWindow() { delete construction_; }

QWidget* SheetWindow::DrawingsView() const { return drawings_; }

// The construction last used. A change is remembered for the next sheet once
// it has settled, and as the window closes; the settings file is left as it
// is until the construction changes.
void SheetWindow::BuildConstruction() {
  remembered_ = RememberedConstruction();
  const auto remember = [this](const Construction& construction) {
    if (construction == remembered_) return;
    if (const std::optional<QString> problem = RememberConstruction(construction)) {
      qWarning("%s", qPrintable(*problem));
    }
    remembered_ = construction;
  };
  construction_ = new ConstructionGroup(
      remembered_, {[this](const Construction&) { ShowSheet(); }, remember}, this);
  connect(this, &QDialog::finished, this, [this, remember] { remember(construction_->Value()); });
}

// The drawings scroll; the words take their place when there are none. No
// style shows the focus on a scroll area: a ring around it does.
void SheetWindow::BuildDrawings() {
  drawingsArea_ = new QScrollArea(this);
  drawingsArea_->setObjectName(QStringLiteral("DrawingsArea"));
  drawingsArea_->setWidgetResizable(false);
  auto* ring = new FocusRing(palette().color(QPalette::Window), this);
  ring->Follow(drawingsArea_);
  drawings_ = new DrawingsCanvas(sheet_.drawings, drawingsArea_);
  drawingsArea_->setWidget(drawings_);
  noDrawing_ = new QLabel(ToQString(kNoLaminationHoldsWords), this);
  noDrawing_->setObjectName(QStringLiteral("NoDrawing"));
  noDrawing_->setWordWrap(true);
  noDrawing_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  noDrawing_->setMargin(8);
}

void SheetWindow::BuildText() {
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("SheetText"));
  text_->setAccessibleName(QStringLiteral("Winding sheet"));
  text_->setReadOnly(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setFont(MonospacedFont(kTextPoints));
}

QHBoxLayout* SheetWindow::BuildChooser() {
  auto* label = new QLabel(ToQString(kLaminationChooserLabel), this);
  label->setObjectName(QStringLiteral("LaminationLabel"));
  chooser_ = new QComboBox(this);
  chooser_->setObjectName(QStringLiteral("Lamination"));
  for (const SheetChoice& choice : choices_) chooser_->addItem(ToQString(choice.text));
  chooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  label->setBuddy(chooser_);
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(chooser_);
  row->addStretch();
  return row;
}

QHBoxLayout* SheetWindow::BuildButtons() {
  auto* buttons = new QHBoxLayout;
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
  // Every button takes Enter while it has the focus, Print elsewhere.
  print_->setDefault(true);

  connect(print_, &QPushButton::clicked, this, [this] { output_.Print(this, sheet_); });
  connect(savePdf_, &QPushButton::clicked, this, [this] { output_.SavePdf(this, sheet_); });
  connect(saveSvg_, &QPushButton::clicked, this, [this] { output_.SaveSvg(this, sheet_); });
  connect(copy_, &QPushButton::clicked, this, [this] { SheetOutput::Copy(sheet_); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  return buttons;
}

QPushButton* SheetWindow::AddButton(const QString& text, const char* name) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(true);
  return button;
}

void SheetWindow::ShowChoice(int index) {
  const auto chosen = static_cast<std::size_t>(index);
  lamination_ = index >= 0 && chosen < choices_.size() ? choices_[chosen].lamination
                                                       : choices_.front().lamination;
  ShowSheet();
  text_->verticalScrollBar()->setValue(0);
}

// The sheet of the lamination chosen, built as the group says. The text stays
// where it was scrolled to: a new construction changes figures, not lines.
void SheetWindow::ShowSheet() {
  const int scrolled = text_->verticalScrollBar()->value();
  sheet_ = SheetContentFor(shown_, lamination_, construction_->Value());
  drawings_->Refresh();
  // No more room than the drawings take, with a scroll bar under them: the
  // text gets the rest.
  drawingsArea_->setMaximumHeight(drawings_->height() + 2 * drawingsArea_->frameWidth() +
                                  style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  const bool drawn = !sheet_.drawings.empty();
  drawingsArea_->setVisible(drawn);
  noDrawing_->setVisible(!drawn);
  const QString name = ToQString(DrawingsName(sheet_.drawings));
  const QString description = Description(sheet_.drawings);
  for (QWidget* widget : {static_cast<QWidget*>(drawingsArea_), DrawingsView()}) {
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
  }
  text_->setPlainText(sheet_.text);
  text_->verticalScrollBar()->setValue(scrolled);
  for (QPushButton* button : {print_, savePdf_, saveSvg_}) button->setEnabled(drawn);
}

}  // namespace korvane
