#pragma once

#include <array>
#include <memory>

#include <QWidget>

#include "design/design_record.h"
#include "window/design_reading.h"
#include "window/window_port.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;

namespace korvane {

class DesignCopy;
class DesignOpening;
class FileChooser;
class FlashSignals;
class Form2;
class FreeAreaFit;
class LineWidget;
class MessagePresenter;
class ResultsPanelWidgets;
class WindingSheetAction;

// The main window: the "Information" frame with the four input boxes, the
// Calculate, New and Exit buttons, the separator lines, the results panel and
// the timers. It owns the design record for its whole life and runs the
// commands over it; every change the commands make reaches it through
// WindowPort. The controls sit at their designed places on a design area of
// the designed size, inside a scroll area that shows scroll bars only when
// the window is smaller than the design.
class Form1 final : public QWidget, public WindowPort {
 public:
  // Asks the user through real message boxes.
  Form1();
  // Asks through the given presenter, which must outlive the window.
  explicit Form1(MessagePresenter& presenter);
  // Also chooses files through the given chooser, which must outlive the window.
  Form1(MessagePresenter& presenter, FileChooser& chooser);
  // Stops following the focus and the native window's events first: destroying
  // the controls moves the focus and the native window sends events, and
  // neither may reach a half-destroyed window.
  ~Form1() override;

  // Opens the window over the whole area its desktop leaves free (see
  // FreeAreaFit), with a border that allows moving and closing only, kept out
  // of the taskbar, and asks for it to be made the active window.
  void Start();
  // Opens the design in path once the window has given Text1 the focus at
  // start, as if the user had opened it then.
  void OpenWhenStarted(const QString& path);

  std::string BoxText(InputBox box) const override;
  void SetBoxText(InputBox box, std::string_view text) override;
  void EmptyBox(InputBox box) override;
  void FocusBox(InputBox box) override;
  MessageAnswer ShowMessage(const Message& message) override;
  void StartFlash(FlashSignal signal) override;
  void SetResultCaption(int labelNumber, std::string_view caption) override;
  void SetResultsVisible(bool visible) override;

  const DesignRecord& Record() const { return record_; }
  QLineEdit* Box(InputBox box) const;
  // Copy Design and Save Design As...
  DesignCopy& Copying() const { return *copy_; }
  // Open Design...
  DesignOpening& Opening() const { return *opening_; }
  // Winding Sheet...
  WindingSheetAction& Sheet() const { return *sheet_; }

  // The Open command over a saved design; name is the file as the user knows it.
  void OpenDesign(const SavedDesign& saved, std::string_view name);
  // The closing window, once Exit has been answered with Yes.
  Form2* ClosingWindow() const { return closingWindow_.get(); }
  QScrollArea* ScrollArea() const { return scrollArea_; }
  // The widget that holds the controls, of the designed size.
  QWidget* DesignArea() const { return designArea_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildWindow();
  void BuildScrollArea();
  void BuildInputFrame();
  void BuildButtons();
  void BuildFixedLines();
  void BuildTimers();
  void BuildCopying();
  // The buttons and boxes, in the order Tab moves the focus.
  std::array<QWidget*, 7> FocusOrder() const;
  void SetFocusOrder();
  void ShowFocusRing();
  void ScrollIntoView(QWidget* focused);
  void FinishStart();

  void Calculate();
  void New();
  void Exit();
  void HandOverToClosingWindow();

  std::unique_ptr<MessagePresenter> ownPresenter_;
  QScrollArea* scrollArea_ = nullptr;
  QWidget* designArea_ = nullptr;
  bool startFinished_ = false;
  FreeAreaFit* fit_ = nullptr;
  QMetaObject::Connection focusWatch_;
  MessagePresenter& presenter_;
  std::unique_ptr<FileChooser> ownChooser_;
  FileChooser& chooser_;
  DesignRecord record_;
  // The record as the last pass that filled the results panel left it: what
  // the panel shows, and what is copied, saved and wound. After a refused
  // pass the panel still shows it, while the boxes and record_ hold another.
  DesignRecord shown_;
  std::array<QLineEdit*, 4> boxes_{};
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  std::unique_ptr<ResultsPanelWidgets> panel_;
  DesignCopy* copy_ = nullptr;
  DesignOpening* opening_ = nullptr;
  WindingSheetAction* sheet_ = nullptr;
  FlashSignals* flash_ = nullptr;
  QTimer* timer1_ = nullptr;
  std::unique_ptr<Form2> closingWindow_;
};

}  // namespace korvane
