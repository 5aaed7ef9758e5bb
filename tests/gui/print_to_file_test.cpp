// Print... of the winding sheet into a file, as the print dialog's Print to
// File asks: the printout made in memory with every setting of the dialog,
// then written as a save writes, so that a FIFO holds nothing up and a file
// of two links stays one; and the real print dialog, which names a FIFO
// before Qt opens it and whose "..." file dialog keeps no history.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "gui/main_window/main_window.h"
#include "gui/main_window/sheet_action.h"
#include "gui/sheet/printer_chooser.h"
#include "gui/sheet/sheet_window.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/save_test_support.h"
#include "window/sheet_drawing.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

QByteArray Name(const QString& path) { return QFile::encodeName(path); }

// A printer that prints into a file, as the print dialog sets it up; or the
// real print dialog.
class FilePrinterChooser final : public PrinterChooser {
 public:
  bool Choose(QWidget* parent, QPrinter& printer, const QString& offeredFile) override {
    if (throughDialog) return PrintDialogChooser().Choose(parent, printer, offeredFile);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setColorMode(colorMode);
    return true;
  }

  QString path;
  QPrinter::ColorMode colorMode = QPrinter::Color;
  bool throughDialog = false;
};

// Counts the times something opens a FIFO to write into it: a reader waits
// on it all the while, so that nothing opening it is held up. The count is
// over once the test opens it itself and says so.
class FifoWatch {
 public:
  explicit FifoWatch(const QString& path) : path_(Name(path)), thread_([this] { Watch(); }) {}
  ~FifoWatch() {
    if (thread_.joinable()) Opened();
  }
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;

  int Opened() {
    const int fd = open(path_, O_WRONLY | O_CLOEXEC);
    if (fd < 0 || write(fd, kLast.data(), kLast.size()) != ssize_t(kLast.size())) std::abort();
    close(fd);
    thread_.join();
    return opened_;
  }

 private:
  static constexpr std::string_view kLast = "the test's own";

  void Watch() {
    for (;;) {
      const int fd = open(path_, O_RDONLY | O_CLOEXEC);
      if (fd < 0) return;
      QByteArray start;
      char chunk[4096];
      for (ssize_t count = 0; (count = read(fd, chunk, sizeof chunk)) > 0;) {
        if (start.size() <= qsizetype(kLast.size())) start.append(chunk, count);
      }
      close(fd);
      if (start == QByteArray(kLast.data(), kLast.size())) return;
      ++opened_;
    }
  }

  QByteArray path_;
  int opened_ = 0;
  std::thread thread_;
};

QImage RenderedPdf(const QString& pdf, const QString& stem) {
  QProcess process;
  process.start("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, stem});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QImage(stem + ".png");
}

bool ImageHolds(const QImage& image, InkColour ink) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (std::abs(qRed(pixel) - ink.red) <= 4 && std::abs(qGreen(pixel) - ink.green) <= 4 &&
          std::abs(qBlue(pixel) - ink.blue) <= 4) {
        return true;
      }
    }
  }
  return false;
}

// Runs each step on the modal dialog of its kind once it shows, one after
// the other, while the dialogs wait for the user.
class DialogScript : public QObject {
 public:
  using Step = std::function<bool(QWidget*)>;  // true when done with it

  explicit DialogScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (next_ < steps_.size() && modal != nullptr && modal->isVisible() && steps_[next_](modal)) {
        ++next_;
      }
      if (next_ == steps_.size()) timer_.stop();
    });
    timer_.start();
  }
  bool Done() const { return next_ == steps_.size(); }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QTimer timer_;
};

// The step that chooses Print to File into the file of this name in the print
// dialog, and presses Print.
DialogScript::Step PrintToFileNamed(const QString& name) {
  return [name](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    auto* printers = modal->findChild<QComboBox*>("printers");
    auto* file = modal->findChild<QLineEdit*>("filename");
    auto* buttons = modal->findChild<QDialogButtonBox*>();
    if (dialog == nullptr || printers == nullptr || file == nullptr || buttons == nullptr) {
      return false;
    }
    printers->setCurrentIndex(printers->count() - 1);
    file->setText(name);
    QAbstractButton* print = buttons->buttons().at(0);
    QTimer::singleShot(0, print, &QAbstractButton::click);
    return true;
  };
}

// The step that keeps the text of the next message box and presses answer.
DialogScript::Step AnswerBox(QString& text, QMessageBox::StandardButton answer) {
  return [&text, answer](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) return false;
    text = box->text();
    QAbstractButton* button = box->button(answer);
    QTimer::singleShot(0, button != nullptr ? button : box->buttons().at(0),
                       &QAbstractButton::click);
    return true;
  };
}

// The step that cancels the dialog of type Dialog.
template <typename Dialog>
DialogScript::Step Reject() {
  return [](QWidget* modal) {
    auto* dialog = qobject_cast<Dialog*>(modal);
    if (dialog != nullptr) dialog->reject();
    return dialog != nullptr;
  };
}

}  // namespace

class PrintToFileTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Qt's shared settings go here, where the test can see them.
    qputenv("XDG_CONFIG_HOME", Name(scratch_.filePath("config")));
    qputenv("HOME", Name(scratch_.filePath("home")));
    QVERIFY(QDir().mkpath(scratch_.filePath("config")));
    QVERIFY(QDir().mkpath(scratch_.filePath("home")));
  }

  void init() {
    presenter_ = std::make_unique<ScriptedPresenter>();
    chooser_ = std::make_unique<ScriptedChooser>();
    printer_ = std::make_unique<FilePrinterChooser>();
    form_ = std::make_unique<Form1>(*presenter_, *chooser_);
    form_->Sheet().SetPrinterChooser(*printer_);
    QVERIFY(ShowAndActivate(*form_));
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    form_->Sheet().Action()->trigger();
    QVERIFY(QTest::qWaitFor([this] { return form_->Sheet().Window() != nullptr; }));
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }
  void cleanup() {
    form_.reset();
    folder_.reset();
  }

  // Run first, before any dialog of the program has shut Qt's shared
  // settings: the "..." button opens a file dialog, which is cancelled, and
  // then the print dialog is; nothing is written anywhere.
  void thePrintDialogAndItsFileDialogWriteNothing() {
    QPrinter printer(QPrinter::HighResolution);
    const DialogScript script({[](QWidget* modal) {
                                 auto* dialog = qobject_cast<QPrintDialog*>(modal);
                                 auto* browse = modal->findChild<QToolButton*>("fileBrowser");
                                 if (dialog == nullptr || browse == nullptr) return false;
                                 QTimer::singleShot(0, browse, &QToolButton::click);
                                 return true;
                               },
                               Reject<QFileDialog>(), Reject<QPrintDialog>()});
    PrintDialogChooser chooser;
    QVERIFY(!chooser.Choose(form_->Sheet().Window(), printer, QString()));
    QVERIFY(script.Done());
    QStringList written;
    QDirIterator it(scratch_.path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) written << it.next();
    QCOMPARE(written, QStringList());
  }

  // Qt's own check would open the FIFO, and wait there until something
  // read it; the dialog names it instead and stays open.
  void thePrintDialogNamesAFifoWithoutOpeningIt() {
    const QString fifo = folder_->filePath("fifo.pdf");
    QCOMPARE(mkfifo(Name(fifo), 0600), 0);
    FifoWatch watch(fifo);
    QString warning;
    const DialogScript script(
        {PrintToFileNamed(fifo), AnswerBox(warning, QMessageBox::Ok), Reject<QPrintDialog>()});
    QPrinter printer(QPrinter::HighResolution);
    PrintDialogChooser chooser;
    QVERIFY(!chooser.Choose(form_->Sheet().Window(), printer, QString()));
    QVERIFY(script.Done());
    QCOMPARE(watch.Opened(), 0);
    QCOMPARE(warning, fifo +
                          ": it is a FIFO, not a regular file.\n"
                          "Please choose a different file name.");
  }

  // Print to File offers a file named after the design, in the folder the
  // sheet's saves start in: the home folder before anything was saved.
  void thePrintDialogOffersAFileNamedAfterTheDesign() {
    QString offered;
    const DialogScript script({[&offered](QWidget* modal) {
      auto* dialog = qobject_cast<QPrintDialog*>(modal);
      auto* file = modal->findChild<QLineEdit*>("filename");
      if (dialog == nullptr || file == nullptr) return false;
      offered = file->text();
      dialog->reject();
      return true;
    }});
    // The window asks the chooser it opened with.
    form_->Sheet().Window()->close();
    QTRY_VERIFY(form_->Sheet().Window() == nullptr);
    PrintDialogChooser real;
    form_->Sheet().SetPrinterChooser(real);
    form_->Sheet().Action()->trigger();
    QTRY_VERIFY(form_->Sheet().Window() != nullptr);
    form_->Sheet().Window()->PrintButton()->click();
    form_->Sheet().Window()->close();
    QTRY_VERIFY(form_->Sheet().Window() == nullptr);
    form_->Sheet().SetPrinterChooser(*printer_);
    QVERIFY(script.Done());
    QCOMPARE(offered, scratch_.filePath("home/korvane-230V-12V-2A-50Hz-EI54-M42.pdf"));
    QVERIFY(presenter_->shown.empty());
  }

  void printingIntoAFifoIsRefusedWithoutOpeningIt() {
    printer_->path = folder_->filePath("fifo.pdf");
    QCOMPARE(mkfifo(Name(printer_->path), 0600), 0);
    FifoWatch watch(printer_->path);
    form_->Sheet().Window()->PrintButton()->click();
    QCOMPARE(watch.Opened(), 0);
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QCOMPARE(presenter_->shown[0].title, QStringLiteral("Print Error"));
    QCOMPARE(presenter_->shown[0].text,
             QStringLiteral("The winding sheet could not be printed to %1: it is a FIFO, not a "
                            "regular file")
                 .arg(printer_->path));
    QVERIFY(S_ISFIFO(StatusOf(printer_->path).st_mode));
  }

  // Written in place, as a save writes it: both names see the printout.
  void printingOverAFileOfTwoLinksKeepsThemOneFile() {
    printer_->path = folder_->filePath("sheet.pdf");
    const QString other = folder_->filePath("other.pdf");
    QVERIFY(WriteFile(printer_->path, "the old printout\n"));
    QCOMPARE(link(Name(printer_->path), Name(other)), 0);
    form_->Sheet().Window()->PrintButton()->click();
    QVERIFY(presenter_->shown.empty());
    QVERIFY(Contents(other).startsWith("%PDF-"));
    QCOMPARE(StatusOf(other).st_nlink, nlink_t{2});
    QCOMPARE(Entries(folder_->path()), QStringList({"other.pdf", "sheet.pdf"}));
  }

  // The printout in memory has what the dialog set: in grey, no colour.
  void theDialogsColourModeHolds_data() {
    QTest::addColumn<int>("colorMode");
    QTest::newRow("colour") << int(QPrinter::Color);
    QTest::newRow("grey scale") << int(QPrinter::GrayScale);
  }
  void theDialogsColourModeHolds() {
    QFETCH(int, colorMode);
    printer_->path = folder_->filePath("sheet.pdf");
    printer_->colorMode = QPrinter::ColorMode(colorMode);
    form_->Sheet().Window()->PrintButton()->click();
    QVERIFY(presenter_->shown.empty());
    const QImage page = RenderedPdf(printer_->path, folder_->filePath("page"));
    QVERIFY(!page.isNull());
    QCOMPARE(ImageHolds(page, ColourOf(Ink::Primary)), colorMode == QPrinter::Color);
  }

  // Qt's own check would make the file a dangling symbolic link leads to,
  // find it was not there before and remove the name, the link; the link
  // stays instead, and the printout is written where it leads, as Save
  // PDF... writes it.
  void printingToADanglingLinkKeepsTheLink() {
    const QString link = folder_->filePath("sheet.pdf");
    const QString target = folder_->filePath("printed.pdf");
    QVERIFY(QFile::link(target, link));
    printer_->throughDialog = true;
    const DialogScript script({PrintToFileNamed(link)});
    form_->Sheet().Window()->PrintButton()->click();
    QVERIFY(script.Done());
    QVERIFY(presenter_->shown.empty());
    QVERIFY(S_ISLNK(StatusOf(link).st_mode));
    QVERIFY(Contents(target).startsWith("%PDF-"));
    QCOMPARE(Entries(folder_->path()), QStringList({"printed.pdf", "sheet.pdf"}));
  }

  // As Qt's dialog asks, in Qt's words; No leaves the file and the dialog.
  void thePrintDialogAsksBeforeWritingOverAFile_data() {
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
  }
  void thePrintDialogAsksBeforeWritingOverAFile() {
    QFETCH(bool, overwrite);
    const QString file = folder_->filePath("sheet.pdf");
    QVERIFY(WriteFile(file, "the old printout\n"));
    printer_->throughDialog = true;
    QString question;
    std::vector<DialogScript::Step> steps{
        PrintToFileNamed(file),
        AnswerBox(question, overwrite ? QMessageBox::Yes : QMessageBox::No)};
    if (!overwrite) steps.push_back(Reject<QPrintDialog>());
    const DialogScript script(std::move(steps));
    form_->Sheet().Window()->PrintButton()->click();
    QVERIFY(script.Done());
    QCOMPARE(question, file + " already exists.\nDo you want to overwrite it?");
    QVERIFY(presenter_->shown.empty());
    QCOMPARE(Contents(file).startsWith("%PDF-"), overwrite);
  }

  // The dialog prints a relative name in the home folder, and that is where
  // it is checked.
  void aRelativeNameIsCheckedWhereItIsPrinted() {
    const QString fifo = scratch_.filePath("home/relative.pdf");
    QCOMPARE(mkfifo(Name(fifo), 0600), 0);
    FifoWatch watch(fifo);
    QString warning;
    const DialogScript script({PrintToFileNamed("relative.pdf"),
                               AnswerBox(warning, QMessageBox::Ok), Reject<QPrintDialog>()});
    QPrinter printer(QPrinter::HighResolution);
    PrintDialogChooser chooser;
    const bool accepted = chooser.Choose(form_->Sheet().Window(), printer, QString());
    QCOMPARE(watch.Opened(), 0);
    QFile::remove(fifo);
    QVERIFY(!accepted);
    QVERIFY(script.Done());
    QCOMPARE(
        warning,
        "relative.pdf: it is a FIFO, not a regular file.\nPlease choose a different file name.");
  }

 private:
  QTemporaryDir scratch_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<ScriptedPresenter> presenter_;
  std::unique_ptr<ScriptedChooser> chooser_;
  std::unique_ptr<FilePrinterChooser> printer_;
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(PrintToFileTest)
#include "print_to_file_test.moc"
