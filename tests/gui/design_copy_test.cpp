// Copy Design (Ctrl+C) and Save Design As... (Ctrl+S): the text of the design
// the results panel shows, on the clipboard and in a file, from the keys and
// from the context menu of the panel.
#include <csignal>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "gui/design_copy.h"
#include "gui/file_chooser.h"
#include "gui/main_window.h"
#include "tests/gui/gui_test_support.h"
#include "tests/worked_example.h"
#include "window/results_panel.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// Chooses for the user; an empty path is a cancelled dialog.
class ScriptedChooser final : public FileChooser {
 public:
  QString SaveFileName(QWidget*, const QString& title, const QString& suggested) override {
    asked.push_back({title, suggested});
    return path;
  }

  QString path;
  std::vector<std::pair<QString, QString>> asked;
};

const QString kSentinel = QStringLiteral("on the clipboard before");

QString WorkedExampleText() {
  return QString::fromStdString(kWorkedExampleInputsLine + WorkedExampleLines());
}

QString Clipboard() { return QApplication::clipboard()->text(); }

QByteArray Contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(cannot be read)";
  return file.readAll();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Lowers the largest file size this process may write, so that writes beyond
// it fail for root too; the old limit is back when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    lowered.rlim_cur = bytes;
    applied_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool Applied() const { return applied_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
  bool applied_ = false;
};

}  // namespace

class DesignCopyTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    presenter_ = std::make_unique<ScriptedPresenter>();
    chooser_ = std::make_unique<ScriptedChooser>();
    form_ = std::make_unique<Form1>(*presenter_, *chooser_);
    QVERIFY(ShowAndActivate(*form_));
    QTRY_COMPARE(form_->focusWidget(), form_->Box(InputBox::Text1));
    QApplication::clipboard()->setText(kSentinel);
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    chooser_->path = folder_->filePath("design.txt");
  }
  void cleanup() {
    folder_.reset();
    form_.reset();
    chooser_.reset();
    presenter_.reset();
  }

  void ctrlCCopiesTheWorkedExample_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("Text4, nothing selected") << "Text4";
    QTest::newRow("Text1, nothing selected") << "Text1";
    QTest::newRow("Calculate button") << "Command1";
  }
  void ctrlCCopiesTheWorkedExample() {
    QFETCH(QString, focus);
    Calculate(kWorkedExample);
    auto* widget = form_->findChild<QWidget*>(focus);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard(), WorkedExampleText());
  }

  void ctrlCWithASelectionCopiesTheSelection() {
    Calculate(kWorkedExample);
    QLineEdit* box = form_->Box(InputBox::Text1);
    box->setFocus();
    box->setSelection(0, 2);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard(), QStringLiteral("23"));
  }

  // The record and the boxes hold the refused pass; the panel, and so the
  // copy, still the last design that passed.
  void aRefusedPassKeepsTheShownDesign_data() {
    QTest::addColumn<BoxTexts>("refused");
    QTest::newRow("frequency too high") << BoxTexts{"115", "24", "1", "70"};
    QTest::newRow("power too high, boxes emptied") << BoxTexts{"230", "400", "10", "50"};
    QTest::newRow("too large to calculate") << BoxTexts{"1E308", "12", "2", "50"};
  }
  void aRefusedPassKeepsTheShownDesign() {
    QFETCH(BoxTexts, refused);
    Calculate(kWorkedExample);
    Calculate(refused);
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QVERIFY(ResultLabelWidget(*form_, 1)->isVisible());
    QVERIFY(form_->Record().U1.Value() != 230 || form_->Record().U2.Value() != 12);
    QTest::keyClick(form_->focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard(), WorkedExampleText());
  }

  void aHiddenPanelHasNothingToCopyOrSave_data() {
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("first pass refused") << false;
    QTest::newRow("after New") << true;
  }
  void aHiddenPanelHasNothingToCopyOrSave() {
    QFETCH(bool, shownBefore);
    if (shownBefore) {
      Calculate(kWorkedExample);
      form_->findChild<QPushButton*>("Command2")->click();
    } else {
      Calculate({"230", "", "2", "50"});
    }
    QVERIFY(!ResultLabelWidget(*form_, 1)->isVisible());
    const std::size_t messages = presenter_->shown.size();
    QTest::keyClick(form_->focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(form_->focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Clipboard(), kSentinel);
    QVERIFY(chooser_->asked.empty());
    QCOMPARE(presenter_->shown.size(), messages);
    QVERIFY(!QFile::exists(chooser_->path));
  }

  void contextMenuOfEveryResultLabel() {
    Calculate(kWorkedExample);
    for (const korvane::ResultLabel& place : ResultLabels) {
      QLabel* label = ResultLabelWidget(*form_, place.number);
      QCOMPARE(label->contextMenuPolicy(), Qt::ActionsContextMenu);
      QStringList entries;
      for (QAction* action : label->actions()) {
        entries << action->text() + '\t' + action->shortcut().toString();
      }
      QCOMPARE(entries, QStringList({"Copy Design\tCtrl+C", "Save Design As...\tCtrl+S"}));
    }
  }

  void copyDesignFromTheContextMenu() {
    Calculate(kWorkedExample);
    const QStringList offered = PickFromContextMenu(11, "Copy Design");
    QCOMPARE(offered, QStringList({"Copy Design", "Save Design As..."}));
    QCOMPARE(Clipboard(), WorkedExampleText());
  }

  void saveDesignAsFromTheContextMenu() {
    Calculate(kWorkedExample);
    PickFromContextMenu(35, "Save Design As...");
    QCOMPARE(chooser_->asked.size(), std::size_t{1});
    QCOMPARE(Contents(chooser_->path), WorkedExampleText().toUtf8());
  }

  void ctrlSSavesTheSameText() {
    Calculate(kWorkedExample);
    QTest::keyClick(form_->Box(InputBox::Text4), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(chooser_->asked.size(), std::size_t{1});
    QCOMPARE(chooser_->asked[0].first, QStringLiteral("Save Design As"));
    QVERIFY(chooser_->asked[0].second.endsWith("/design.txt"));
    QCOMPARE(Contents(chooser_->path), WorkedExampleText().toUtf8());
    QVERIFY(presenter_->shown.empty());
    // Again, over the file just written, with the next design; the dialog
    // now starts in the folder saved into.
    Calculate({"230", "24", "2", "50"});
    form_->Copying().SaveAs();
    QCOMPARE(chooser_->asked[1].second, chooser_->path);
    QVERIFY(Contents(chooser_->path).contains("P2= 48 [VA]\n"));
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList({"design.txt"}));
  }

  void aCancelledDialogWritesNothing() {
    Calculate(kWorkedExample);
    chooser_->path.clear();
    form_->Copying().SaveAs();
    QCOMPARE(chooser_->asked.size(), std::size_t{1});
    QVERIFY(presenter_->shown.empty());
    QVERIFY(QDir(folder_->path()).isEmpty());
  }

  // These paths cannot be written by root either.
  void aFailedSaveShowsTheReason_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder missing") << "missing/design.txt" << "No such file or directory";
    QTest::newRow("a folder of that name") << "design.txt" << "Filename refers to a directory";
  }
  void aFailedSaveShowsTheReason() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QVERIFY(QDir(folder_->path()).mkpath("design.txt"));
    chooser_->path = folder_->filePath(name);
    Calculate(kWorkedExample);
    form_->Copying().SaveAs();
    ExpectSaveFailure(reason);
    QCOMPARE(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"design.txt"}));
    QVERIFY(QFileInfo(folder_->filePath("design.txt")).isDir());
  }

  void aReadOnlyFolderKeepsTheOldFileWhole() {
    if (geteuid() == 0) QSKIP("root writes into read-only folders");
    QVERIFY(WriteFile(chooser_->path, "the old design\n"));
    QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::ExeOwner);
    Calculate(kWorkedExample);
    form_->Copying().SaveAs();
    QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ExpectSaveFailure("Permission denied");
    QCOMPARE(Contents(chooser_->path), QByteArray("the old design\n"));
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList({"design.txt"}));
  }

  // A write that fails half-way, for root too: the file may not grow that far.
  void aWriteFailingHalfWayKeepsTheOldFileWhole() {
    QVERIFY(WriteFile(chooser_->path, "the old design\n"));
    Calculate(kWorkedExample);
    {
      FileSizeLimit limit(100);
      QVERIFY(limit.Applied());
      form_->Copying().SaveAs();
    }
    ExpectSaveFailure("File too large");
    QCOMPARE(Contents(chooser_->path), QByteArray("the old design\n"));
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList({"design.txt"}));
  }

 private:
  void Calculate(const BoxTexts& inputs) {
    TypeInputs(*form_, inputs);
    PressEnter(*form_);
  }

  void ExpectSaveFailure(const QString& reason) {
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    const PresentedMessage& message = presenter_->shown[0];
    QCOMPARE(message.title, QStringLiteral("Save Error"));
    QCOMPARE(message.buttons, MessageButtons::Ok);
    const QString expectedStart =
        QStringLiteral("The design could not be saved to %1: ").arg(chooser_->path);
    QVERIFY2(message.text.startsWith(expectedStart), qPrintable(message.text));
    QVERIFY2(message.text.contains(reason, Qt::CaseInsensitive), qPrintable(message.text));
  }

  // Opens the context menu of a result label as a right-click does, picks
  // one entry and returns the entries the menu offered.
  QStringList PickFromContextMenu(int labelNumber, const QString& pick) {
    QStringList offered;
    QTimer::singleShot(0, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      QAction* picked = nullptr;
      for (QAction* action : menu->actions()) {
        offered << action->text();
        if (action->text() == pick) picked = action;
      }
      menu->close();
      if (picked != nullptr) picked->trigger();
    });
    QLabel* label = ResultLabelWidget(*form_, labelNumber);
    QContextMenuEvent event(QContextMenuEvent::Mouse, label->rect().center(),
                            label->mapToGlobal(label->rect().center()));
    QApplication::sendEvent(label, &event);
    return offered;
  }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<ScriptedPresenter> presenter_;
  std::unique_ptr<ScriptedChooser> chooser_;
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(DesignCopyTest)
#include "design_copy_test.moc"
