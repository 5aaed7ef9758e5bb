/*
 * Builds the main window and links its controls to the commands. Button clicks, keys and opened
 * files end in a command that works on record_ and acts on the window through the WindowPort
 * methods. When a command reports that it filled the panel, record_ is copied to shown_, which
 * copying, saving and the winding sheet refer to. Construction builds everything but shows
 * nothing; Start opens the window, the first paint triggers FinishStart, and a one-shot timer
 * gives the first box the focus. Exit closes this window and opens the closing one.
 */
#include "gui/main_window/main_window.h"

#include <limits>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoopLocker>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include "gui/desktop/access_keys.h"
#include "gui/desktop/accessibility.h"
#include "gui/desktop/program_icon.h"
#include "gui/desktop/window_fit.h"
#include "gui/desktop/window_hints.h"
#include "gui/files/file_chooser.h"
#include "gui/main_window/closing_window.h"
#include "gui/main_window/design_copy.h"
#include "gui/main_window/design_opening.h"
#include "gui/main_window/results_panel_widget.h"
#include "gui/main_window/sheet_action.h"
#include "gui/widgets/caption_frame.h"
#include "gui/widgets/flash_signals.h"
#include "gui/widgets/focus_ring.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/line_widget.h"
#include "gui/widgets/message_presenter.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/twips.h"
#include "window/commands.h"
#include "window/results_panel.h"

namespace korvane {
namespace {

// A twip is 1/1440 inch, so at 96 pixels per inch this design measures 15270 / 15 = 1018 by 11070
// / 15 = 738 pixels.
constexpr int kClientWidthTwips = 15270;
constexpr int kClientHeightTwips = 11070;
constexpr double kCaptionFontPoints = 12;

// The input boxes top to bottom, in the order of kInputBoxes.
struct InputPlace {
  const char* caption;
  QRect captionTwips;
  QRect boxTwips;
  const char* accessibleName;
  const char* toolTip;  // the unit and the limits the checks apply
};

// The caption array Label2 runs 7, 0, 6, 4 from top to bottom. The captions
// are the program's own texts, "Frecuency" and the blanks included.
// clang-format off
const std::array<InputPlace, 4> kInputs{{
    {"Input Voltage    :", {360, 600, 1635, 330}, {2640, 660, 1455, 285},
     "Input voltage, volts", "Volts"},
    {"Output Voltage :", {360, 1080, 1695, 375}, {2640, 1125, 1455, 285},
     "Output voltage, volts", "Volts"},
    {"Output Current :", {360, 1560, 1695, 375}, {2640, 1620, 1455, 285},
     "Output current, amperes", "Amperes, at most 18"},
    {"Frecuency         :", {360, 2070, 1695, 375}, {2640, 2115, 1455, 285},
     "Frequency, hertz", "Hertz, 50 to 60"},
}};
// clang-format on

const std::array<LinePlace, 5> kFixedLines{{
    {"Line1", {0, 3720}, {15240, 3720}},
    {"Line2", {5040, 3720}, {5040, 13080}},
    {"Line3", {0, 0}, {0, 9360}},
    {"Line4", {9960, 3720}, {9960, 8160}},
    {"Line9", {9960, 8160}, {9960, 12960}},
}};

QRect PixelRect(const QRect& twips) {
  return TwipRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// Changes one role in a copy of the palette and keeps the others. Without the auto fill, a plain
// child widget would not paint its Window colour.
void PaintBackground(QWidget* widget, QColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int leftTwips,
                        int topTwips) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(TwipRect(leftTwips, topTwips, 2175, 615));
  // A focused button takes Enter itself; elsewhere Enter means Calculate.
  button->setAutoDefault(true);
  return button;
}

QSize DesignedSize() { return {Pixels(kClientWidthTwips), Pixels(kClientHeightTwips)}; }

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

// Members are initialised in the order they are declared, so ownPresenter_ and ownChooser_ must
// stay declared ahead of the references bound to them. In the other constructors, an object
// supplied by the caller leaves the matching own pointer null.
Form1::Form1()
    : ownPresenter_(std::make_unique<MessageBoxPresenter>()),
      presenter_(*ownPresenter_),
      ownChooser_(std::make_unique<FileDialogChooser>()),
      chooser_(*ownChooser_) {
  BuildWindow();
}

Form1::Form1(MessagePresenter& presenter)
    : presenter_(presenter),
      ownChooser_(std::make_unique<FileDialogChooser>()),
      chooser_(*ownChooser_) {
  BuildWindow();
}

Form1::Form1(MessagePresenter& presenter, FileChooser& chooser)
    : presenter_(presenter), chooser_(chooser) {
  BuildWindow();
}

// The controls and the native window go only after this; the focus moves
// and the native window sends events as they go.
Form1::~Form1() {
  disconnect(focusWatch_);
  // Still null when Start was never called, which delete allows.
  delete fit_;
}

// The order matters: the frame, buttons, lines and panel need designArea_, the timers need the
// boxes, the copying needs the boxes and the panel, and the focus order needs the boxes and
// buttons.
void Form1::BuildWindow() {
  ExposeAsFrame(this);
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Korvane"));
  setWindowIcon(BuiltInIcon());
  // CustomizeWindowHint drops the default title bar buttons, so only those named here are
  // requested.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  PaintBackground(this, palette().color(QPalette::Highlight));
  BuildScrollArea();
  BuildInputFrame();
  BuildButtons();
  BuildFixedLines();
  panel_ = std::make_unique<ResultsPanelWidgets>(designArea_);
  BuildTimers();
  BuildCopying();
  SetFocusOrder();
  ShowFocusRing();
  // The smaller value is taken for width and height separately: a design of 1018 by 738 on a free
  // area of 1000 by 900 opens at 1000 by 738, and the scroll area covers the rest.
  resize(DesignedSize().boundedTo(screen()->availableGeometry().size()));
}

void Form1::BuildScrollArea() {
  scrollArea_ = new QScrollArea(this);
  scrollArea_->setObjectName(QStringLiteral("ScrollArea"));
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scrollArea_->setWidgetResizable(false);
  PaintBackground(scrollArea_->viewport(), palette().color(QPalette::Highlight));
  designArea_ = new QWidget;
  designArea_->setObjectName(QStringLiteral("DesignArea"));
  designArea_->setFixedSize(DesignedSize());
  PaintBackground(designArea_, palette().color(QPalette::Highlight));
  // designArea_ was made without a parent; from here the scroll area owns it.
  scrollArea_->setWidget(designArea_);
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                        [this](QWidget*, QWidget* now) { ScrollIntoView(now); });
}

void Form1::BuildInputFrame() {
  auto* frame = new CaptionFrame(QStringLiteral("Information"), designArea_);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(TwipRect(2280, 360, 5055, 3015));
  PaintBackground(frame, palette().color(QPalette::Highlight));
  const QColor buttonFace = palette().color(QPalette::Button);
  // One index serves kInputs, kInputBoxes and boxes_, and Box() later uses the InputBox value
  // itself as that index. The three arrays and the enumeration must therefore keep the same order.
  for (std::size_t i = 0; i < kInputs.size(); ++i) {
    const InputPlace& input = kInputs[i];
    auto* caption = new QLabel(QString::fromLatin1(input.caption), frame);
    caption->setObjectName(QStringLiteral("Label2"));
    caption->setGeometry(PixelRect(input.captionTwips));
    caption->setFont(SylfaenFont(kCaptionFontPoints));
    PaintBackground(caption, palette().color(QPalette::Highlight));
    auto* box = new QLineEdit(frame);
    const std::string_view name = BoxName(kInputBoxes[i]);
    box->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    box->setGeometry(PixelRect(input.boxTwips));
    // Lifts the 32767 characters a QLineEdit allows by default, so that a long text is not cut off
    // in the box.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setAccessibleName(QString::fromLatin1(input.accessibleName));
    box->setToolTip(QString::fromLatin1(input.toolTip));
    SetBoxColour(box, buttonFace);
    boxes_[i] = box;
  }
}

void Form1::BuildButtons() {
  command1_ = MakeButton(designArea_, "Command1", "&Calculate", 9720, 460);
  // Outside a QDialog, a default button is not pressed by Enter in other widgets; keyPressEvent
  // does that here.
  command1_->setDefault(true);
  command1_->setToolTip(QStringLiteral("Enter"));
  command2_ = MakeButton(designArea_, "Command2", "&New", 9720, 1600);
  command3_ = MakeButton(designArea_, "Command3", "&Exit", 9720, 2800);
  command3_->setToolTip(QStringLiteral("ESC"));
  connect(command1_, &QPushButton::clicked, this, &Form1::Calculate);
  connect(command2_, &QPushButton::clicked, this, &Form1::New);
  connect(command3_, &QPushButton::clicked, this, &Form1::Exit);
  MakeAccessKeysImmediate();
}

void Form1::BuildFixedLines() {
  const QColor colour = palette().color(QPalette::WindowText);
  // Some lines end below the design's height of 11070, such as Line2 at 13080; the parent clips
  // whatever lies outside it.
  for (const LinePlace& line : kFixedLines) {
    new LineWidget(designArea_, line, colour, 1);
  }
}

void Form1::BuildTimers() {
  flash_ = new FlashSignals(Box(InputBox::Text2), Box(InputBox::Text3), this);
  // Fires once, after the event loop starts running, and moves the focus from Calculate, where
  // SetFocusOrder put it, to Text1. OpenWhenStarted hangs on the same timeout.
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(1);
  timer1_->setSingleShot(true);
  connect(timer1_, &QTimer::timeout, this, [this] { FocusBox(InputBox::Text1); });
  timer1_->start();
}

void Form1::BuildCopying() {
  copy_ = new DesignCopy(this, *panel_, shown_, *this, chooser_);
  for (QLineEdit* box : boxes_) copy_->CopyDesignFromBox(box);
  // Made after copy_, so that Open Design comes below Copy Design and Save Design As in the menus
  // of the result labels.
  opening_ = new DesignOpening(*this, chooser_);
  for (const ResultLabel& place : ResultLabels)
    panel_->Label(place.number)->addAction(opening_->Action());
  // The window's background offers it too, while no design is shown.
  designArea_->setContextMenuPolicy(Qt::ActionsContextMenu);
  designArea_->addAction(opening_->Action());
  setAcceptDrops(true);
  sheet_ = new WindingSheetAction(this, *panel_, shown_, presenter_, chooser_);
}

std::array<QWidget*, 7> Form1::FocusOrder() const {
  return {command1_, command2_, command3_, boxes_[0], boxes_[1], boxes_[2], boxes_[3]};
}

void Form1::SetFocusOrder() {
  const std::array<QWidget*, 7> order = FocusOrder();
  // Links neighbours in pairs, so seven widgets take six calls; the test on i + 1 keeps the last
  // pair inside the array.
  for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
  command1_->setFocus();
}

// The window and the frame are the highlight colour, which the style's own
// focus marks are drawn in.
void Form1::ShowFocusRing() {
  auto* ring = new FocusRing(palette().color(QPalette::Highlight), designArea_);
  for (QWidget* widget : FocusOrder()) ring->Follow(widget);
}

void Form1::Start() {
  KeepOutOfTaskbar(this);
  // Installed before the window opens, so that the filter sees the first paint.
  designArea_->installEventFilter(this);
  fit_ = ShowOverFreeArea(this);
}

void Form1::OpenWhenStarted(const QString& path) {
  // The queued connection posts the opening to the event loop, so it runs after the slot that
  // focuses Text1 and a message box cannot come before that. Call this before the timer has fired:
  // it fires once, and a later connection would never run.
  connect(
      timer1_, &QTimer::timeout, this, [this, path] { opening_->OpenFile(path); },
      Qt::QueuedConnection);
}

// Once the window is painted, so that neither delays the first picture:
// some window managers give no focus to a window kept out of the taskbar
// unless it asks, and searching the icon theme takes a while. A window
// opened over it meanwhile (a message box, the winding sheet) keeps the
// keyboard.
void Form1::FinishStart() {
  if (QGuiApplication::modalWindow() == nullptr) activateWindow();
  setWindowIcon(ProgramIcon());
}

QLineEdit* Form1::Box(InputBox box) const { return boxes_[static_cast<std::size_t>(box)]; }

std::string Form1::BoxText(InputBox box) const { return Box(box)->text().toStdString(); }

void Form1::SetBoxText(InputBox box, std::string_view text) { Box(box)->setText(ToQString(text)); }

// Setting the text, unlike clear(), keeps no undo step, so that New after New
// does not pile up history.
void Form1::EmptyBox(InputBox box) { Box(box)->setText(QString()); }

void Form1::FocusBox(InputBox box) { Box(box)->setFocus(Qt::OtherFocusReason); }

MessageAnswer Form1::ShowMessage(const Message& message) {
  const MessageAnswer answer = presenter_.Present(this, message);
  // The window manager need not hand the focus back once the box has gone.
  activateWindow();
  return answer;
}

void Form1::StartFlash(FlashSignal signal) { flash_->Start(signal); }

void Form1::SetResultCaption(int labelNumber, std::string_view caption) {
  panel_->SetCaption(labelNumber, ToQString(caption));
}

// The sheet action has to hear of the same change, so the panel should be shown or hidden through
// here and not directly.
void Form1::SetResultsVisible(bool visible) {
  panel_->SetVisible(visible);
  sheet_->SetPanelShown(visible);
}

// shown_ is assigned after the command returns, so it still holds the earlier design while the
// command runs. The copying and sheet objects were given shown_ itself and need no notice of the
// new values.
void Form1::Calculate() {
  if (CalculateCommand(record_, *this).filledPanel) shown_ = record_;
}

void Form1::OpenDesign(const SavedDesign& saved, std::string_view name) {
  if (OpenCommand(record_, *this, saved, name).filledPanel) shown_ = record_;
}

void Form1::New() { NewCommand(*this); }

void Form1::Exit() {
  if (ExitCommand(*this)) HandOverToClosingWindow();
}

void Form1::HandOverToClosingWindow() {
  // Between closing this window and showing the closing window no window is
  // open; the lock keeps the application from quitting in that moment.
  QEventLoopLocker keepRunning;
  // close() hides this window without destroying it, since it is not set to delete on close. It
  // must live on, because it owns the closing window.
  close();
  closingWindow_ = std::make_unique<Form2>();
  closingWindow_->Start();
}

// Gets the keys that the focused control leaves unhandled, such as Enter in an input box. Using
// click() sends them down the same path as the mouse.
void Form1::keyPressEvent(QKeyEvent* event) {
  if (IsEnterKey(event->key())) {
    command1_->click();
  } else if (event->key() == Qt::Key_Escape) {
    command3_->click();
  } else {
    QWidget::keyPressEvent(event);
  }
}

// A drag that is not accepted here gets no drop event, so other data never reaches dropEvent.
void Form1::dragEnterEvent(QDragEnterEvent* event) {
  if (DesignOpening::Accepts(*event)) event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  opening_->Drop(*event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  // The filter runs before the paint is delivered, so the zero timer puts FinishStart off until
  // control is back in the event loop. The flag is set at once, so later paints do not schedule it
  // again.
  if (watched == designArea_ && event->type() == QEvent::Paint && !startFinished_) {
    startFinished_ = true;
    QTimer::singleShot(0, this, &Form1::FinishStart);
  }
  return QWidget::eventFilter(watched, event);
}

void Form1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout manages the scroll area, so it has to be fitted to the window by hand at each
  // resize.
  scrollArea_->setGeometry(rect());
}

void Form1::ScrollIntoView(QWidget* focused) {
  // The signal covers the whole application: now is null when the focus leaves it, and may be a
  // widget in a message box. Only widgets inside the design area can be scrolled to.
  if (focused != nullptr && designArea_->isAncestorOf(focused)) {
    scrollArea_->ensureWidgetVisible(focused, 0, 0);
  }
}

}  // namespace korvane
