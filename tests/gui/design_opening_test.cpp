// Open Design... (Ctrl+O): a design saved with Save Design As, opened again
// from the dialog, from a drop on the window and at start: the boxes as they
// were typed, the panel as it was shown, the refusals named.
#include "gui/main_window/design_opening.h"

#include <sys/stat.h>

#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "gui/main_window/main_window.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/save_test_support.h"
#include "tests/worked_example.h"
#include "window/results_panel.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// What the window shows: the four boxes and every result label.
struct Shown {
  Inputs boxes;
  bool panelVisible;
  QStringList captions;

  friend bool operator==(const Shown&, const Shown&) = default;
};

Shown ShownBy(const Form1& form) {
  Shown shown{InputsOf(form), false, {}};
  for (const ResultLabel& label : ResultLabels) {
    const QLabel* widget = ResultLabelWidget(form, label.number);
    shown.panelVisible = shown.panelVisible || widget->isVisible();
    shown.captions << widget->text();
  }
  return shown;
}

}  // namespace

class DesignOpeningTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The program's settings go into this test's own folder.
    config_ = std::make_unique<ScratchSettings>();
    QVERIFY(config_->IsValid());
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    presenter_ = std::make_unique<ScriptedPresenter>();
    chooser_ = std::make_unique<ScriptedChooser>();
    form_ = NewWindow();
  }
  void cleanup() {
    form_.reset();
    chooser_.reset();
    presenter_.reset();
    folder_.reset();
    config_.reset();
  }

  // Typed, saved, and opened in a new window: the same boxes and panel, to
  // the byte, and the same file when it is saved again.
  void saveThenOpenGivesTheSameWindow_data() {
    QTest::addColumn<Inputs>("typed");
    QTest::newRow("worked example") << InputsOf(kWorkedExample);
    QTest::newRow("many digits") << Inputs{"0.1234567890123456789", "12.345678901234567", "2",
                                           "50.123456789"};
    QTest::newRow("exponents") << Inputs{"2.3E2", "1.2E+1", "2E0", "5E1"};
    QTest::newRow("a comma") << Inputs{"230", "12", "1,5", "50"};
    QTest::newRow("the least power") << Inputs{"230", "5", "1", "50"};
    QTest::newRow("the most power and current") << Inputs{"230", "194.4", "18", "60"};
  }
  void saveThenOpenGivesTheSameWindow() {
    QFETCH(Inputs, typed);
    TypeInputs(*form_, {typed[0].toStdString(), typed[1].toStdString(), typed[2].toStdString(),
                        typed[3].toStdString()});
    PressEnter(*form_);
    QVERIFY(presenter_->shown.empty());
    const QString saved = SaveAs("saved.txt");
    const Shown before = ShownBy(*form_);

    form_.reset();
    form_ = NewWindow();
    chooser_->path = saved;
    QTest::keyClick(form_->focusWidget(), Qt::Key_O, Qt::ControlModifier);
    if (!presenter_->shown.empty()) QFAIL(qPrintable(presenter_->shown[0].text));
    const Shown after = ShownBy(*form_);
    QVERIFY(after.panelVisible);
    QCOMPARE(after.captions, before.captions);
    // The boxes hold the numbers as the file writes them, which read as
    // those typed did.
    QCOMPARE(SaveAs("again.txt"), folder_->filePath("again.txt"));
    QCOMPARE(Contents(folder_->filePath("again.txt")), Contents(saved));
  }

  // After inputs the checks refuse, the panel still shows the last design
  // that passed: that one is saved, and that one opens.
  void afterARefusalTheDesignShownIsTheOneSavedAndOpened() {
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    const Shown shown = ShownBy(*form_);
    TypeInputs(*form_, {"230", "12", "2", "70"});
    PressEnter(*form_);
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    const QString saved = SaveAs("saved.txt");
    form_.reset();
    form_ = NewWindow();
    chooser_->path = saved;
    form_->Opening().Action()->trigger();
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QCOMPARE(ShownBy(*form_), shown);
  }

  // The dialog starts where the saves do, and Ctrl+O works with no design
  // shown; the action stands beside Save Design As in the results' menus
  // and in the window's own.
  void ctrlOOpensWithOrWithoutADesign() {
    QVERIFY(!ResultLabelWidget(*form_, ResultLabels[0].number)->isVisible());
    const QString path = WriteFile("design.txt", kWorkedExampleInputsLine + WorkedExampleLines());
    chooser_->path = path;
    QTest::keyClick(form_->focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(InputsOf(*form_), InputsOf(kWorkedExample));
    QVERIFY(ResultLabelWidget(*form_, ResultLabels[0].number)->isVisible());
    QCOMPARE(chooser_->asked.back().first, QStringLiteral("Open Design"));
    QCOMPARE(chooser_->asked.back().second, QDir::homePath());
    const QList<QAction*> menu = ResultLabelWidget(*form_, ResultLabels[0].number)->actions();
    QStringList texts;
    for (const QAction* action : menu) texts << action->text();
    QCOMPARE(texts, (QStringList{"Copy Design", "Save Design As...", "Open Design...",
                                 "Winding Sheet..."}));
    QVERIFY(form_->DesignArea()->actions().contains(form_->Opening().Action()));
    QCOMPARE(form_->DesignArea()->contextMenuPolicy(), Qt::ActionsContextMenu);
    // Saved somewhere, the next dialog starts there.
    SaveAs("elsewhere.txt");
    form_->Opening().Action()->trigger();
    QCOMPARE(chooser_->asked.back().second, folder_->path());
  }

  // An input the checks refuse is refused as if typed: its message, its
  // focus, its emptied boxes; the panel stays hidden.
  void aRefusedInputIsRefusedAsTyped() {
    const QString path =
        WriteFile("refused.txt", "U1= 230 [V]  U2= 12 [V]  I2= 2 [A]  f= 70 [Hz]\n");
    form_->Opening().OpenFile(path);
    ScriptedPresenter typedPresenter;
    Form1 typed(typedPresenter, *chooser_);
    QVERIFY(ShowAndActivate(typed));
    QTRY_COMPARE(typed.focusWidget(), typed.Box(InputBox::Text1));
    TypeInputs(typed, {"230", "12", "2", "70"});
    PressEnter(typed);
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QCOMPARE(typedPresenter.shown.size(), std::size_t{1});
    QCOMPARE(presenter_->shown[0].title, typedPresenter.shown[0].title);
    QCOMPARE(presenter_->shown[0].text, typedPresenter.shown[0].text);
    QCOMPARE(InputsOf(*form_), InputsOf(typed));
    QCOMPARE(form_->focusWidget()->objectName(), typed.focusWidget()->objectName());
    QVERIFY(!ShownBy(*form_).panelVisible);
  }

  // An edited file: the window shows what it calculates, and says which line
  // of the file differs.
  void anEditedFileIsCalculatedAndSaidSo() {
    std::string lines = WorkedExampleLines();
    lines.replace(lines.find("I1= 0.127253446447508 [A]"), 25, "I1= 1 [A]");
    const QString path = WriteFile("edited.txt", kWorkedExampleInputsLine + lines);
    form_->Opening().OpenFile(path);
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QCOMPARE(presenter_->shown[0].title, QStringLiteral("Open Design"));
    QVERIFY2(presenter_->shown[0].text.contains(path) &&
                 presenter_->shown[0].text.contains("result line 3") &&
                 presenter_->shown[0].text.contains("\"I1= 1 [A]\""),
             qPrintable(presenter_->shown[0].text));
    QCOMPARE(ResultLabelWidget(*form_, ResultLabels[2].number)->text(),
             QStringLiteral("I1= 0.127253446447508 [A]"));
  }

  // Whatever cannot be opened is named with the reason, at once, and the
  // file is left as it was; the window keeps what it showed.
  void whatCannotBeOpenedIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no inputs line") << "text"
                                    << "it holds no inputs line";
    QTest::newRow("too large") << "large"
                               << "it is larger than 64 KiB";
    QTest::newRow("a NUL") << "nul"
                           << "it holds a NUL byte";
    QTest::newRow("not UTF-8") << "latin1"
                               << "is not UTF-8";
    QTest::newRow("a FIFO") << "fifo"
                            << "it is a FIFO, not a regular file";
    QTest::newRow("a directory") << "directory"
                                 << "it is a directory, not a regular file";
    QTest::newRow("/dev/zero") << "zero"
                               << "it is a character device, not a regular file";
    // The C library's words, in the user's language: any words.
    QTest::newRow("missing") << "missing" << QString();
  }
  void whatCannotBeOpenedIsRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    const Shown before = ShownBy(*form_);
    const QString path = Make(kind);
    struct stat status {};
    const bool there = stat(QFile::encodeName(path), &status) == 0;
    const QByteArray contents = kind == "fifo" || kind == "zero" ? QByteArray() : Contents(path);
    QElapsedTimer clock;
    clock.start();
    form_->Opening().OpenFile(path);
    QVERIFY2(clock.elapsed() < 10000, "the refusal waited");
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QCOMPARE(presenter_->shown[0].title, QStringLiteral("Open Error"));
    const QString start = QStringLiteral("The design could not be opened from %1: ").arg(path);
    QVERIFY2(presenter_->shown[0].text.startsWith(start), qPrintable(presenter_->shown[0].text));
    QVERIFY2(presenter_->shown[0].text.size() > start.size(),
             qPrintable(presenter_->shown[0].text));
    QVERIFY2(reason.isEmpty() || presenter_->shown[0].text.contains(reason),
             qPrintable(presenter_->shown[0].text));
    QCOMPARE(ShownBy(*form_), before);
    struct stat now {};
    QCOMPARE(stat(QFile::encodeName(path), &now) == 0, there);
    if (there) {
      QCOMPARE(now.st_mtim.tv_nsec, status.st_mtim.tv_nsec);
      QCOMPARE(now.st_mode, status.st_mode);
    }
    if (kind != "fifo" && kind != "zero") QCOMPARE(Contents(path), contents);
  }

  // A file dropped on the window opens as the dialog's does; a drop of
  // anything else is not taken.
  void aDroppedFileOpens() {
    const QString path = WriteFile("dropped.txt", kWorkedExampleInputsLine + WorkedExampleLines());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = form_->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &drop);
    QCOMPARE(InputsOf(*form_), InputsOf(kWorkedExample));
    QVERIFY(ShownBy(*form_).panelVisible);

    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    QDragEnterEvent twice(at, Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    twice.ignore();
    QApplication::sendEvent(form_.get(), &twice);
    QVERIFY(!twice.isAccepted());
    QMimeData text;
    text.setText(QStringLiteral("230"));
    QDragEnterEvent words(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    words.ignore();
    QApplication::sendEvent(form_.get(), &words);
    QVERIFY(!words.isAccepted());
  }

  // korvane FILE: opened once the window has given Text1 the focus, so a
  // refused input leaves the focus where the refusal puts it.
  void aFileNamedAtStartOpensOnceTheWindowIsThere() {
    const QString path =
        WriteFile("start.txt", "U1= 230 [V]  U2= 12 [V]  I2= 20 [A]  f= 50 [Hz]\n");
    form_.reset();
    form_ = std::make_unique<Form1>(*presenter_, *chooser_);
    form_->OpenWhenStarted(path);
    QVERIFY(ShowAndActivate(*form_));
    QTRY_COMPARE(presenter_->shown.size(), std::size_t{1});
    DesignSession typed;
    typed.Calculate("230", "12", "20", "50");
    QCOMPARE(presenter_->shown[0].text, QString::fromStdString(typed.window.LastMessage()->text));
    QTest::qWait(50);
    QCOMPARE(form_->focusWidget(), static_cast<QWidget*>(form_->Box(*typed.window.LastFocus())));
  }

 private:
  std::unique_ptr<Form1> NewWindow() {
    std::unique_ptr<Form1> form = OpenScriptedWindow(*presenter_, *chooser_);
    if (form == nullptr) qFatal("the window did not become active with the keyboard in Text1");
    return form;
  }

  QString SaveAs(const QString& name) {
    chooser_->path = folder_->filePath(name);
    QTest::keyClick(form_->focusWidget(), Qt::Key_S, Qt::ControlModifier);
    return chooser_->path;
  }

  QString WriteFile(const QString& name, const std::string& text) {
    QString path = folder_->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
  }

  QString Make(const QString& kind) {
    const std::string design = kWorkedExampleInputsLine + WorkedExampleLines();
    if (kind == "text") return WriteFile("notes.txt", "a shopping list\n");
    if (kind == "large") return WriteFile("large.txt", design + std::string(70000, '\n'));
    if (kind == "nul") return WriteFile("nul.txt", design + std::string(1, '\0'));
    if (kind == "latin1") return WriteFile("latin1.txt", design + "\xE9t\xE9\n");
    if (kind == "fifo") {
      QString path = folder_->filePath("fifo");
      mkfifo(QFile::encodeName(path), 0644);
      return path;
    }
    if (kind == "directory") return folder_->path();
    if (kind == "zero") return QStringLiteral("/dev/zero");
    return folder_->filePath("missing.txt");
  }

  std::unique_ptr<ScratchSettings> config_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<ScriptedPresenter> presenter_;
  std::unique_ptr<ScriptedChooser> chooser_;
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(DesignOpeningTest)
#include "design_opening_test.moc"
