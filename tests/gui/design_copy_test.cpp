// Copy Design (Ctrl+C) and Save Design As... (Ctrl+S): the text of the design
// the results panel shows, on the clipboard and in a file, from the keys and
// from the context menu of the panel.
#include "gui/main_window/design_copy.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <memory>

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

#include "gui/files/file_chooser.h"
#include "gui/files/program_settings.h"
#include "gui/main_window/main_window.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/save_test_support.h"
#include "tests/worked_example.h"
#include "window/results_panel.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// Put on the clipboard before each test, so that a copy that did nothing can be told from one that
// copied an empty text.
const QString kSentinel = QStringLiteral("on the clipboard before");

// The expected text in full: the line of inputs, then the lines of results. Copy and Save are both
// held to it.
QString WorkedExampleText() {
  return QString::fromStdString(kWorkedExampleInputsLine + WorkedExampleLines());
}

QString Clipboard() { return QApplication::clipboard()->text(); }

// The words are those of the save's refusal message, so the tests can build the expected text from
// them. A link is reported as a link, not as what it leads to.
QString KindOf(const QString& path) {
  const mode_t mode = StatusOf(path).st_mode;
  if (S_ISREG(mode)) return "file";
  if (S_ISDIR(mode)) return "directory";
  if (S_ISCHR(mode)) return "character device";
  if (S_ISFIFO(mode)) return "FIFO";
  if (S_ISSOCK(mode)) return "socket";
  if (S_ISLNK(mode)) return "link";
  return "nothing";
}

// Makes a node of the kind KindOf names; false when this process may not.
bool MakeNode(const QString& path, const QString& kind) {
  const QByteArray name = QFile::encodeName(path);
  // Making a device node takes privileges an ordinary user lacks, so false here means that the
  // test is skipped, not failed.
  if (kind == "character device") return mknod(name, S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (kind == "FIFO") return mkfifo(name, 0644) == 0;
  if (kind == "socket") {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof address.sun_path)) return false;
    // The copy brings no terminating zero. The address was zeroed and the name is shorter than the
    // field, so one follows it.
    std::memcpy(address.sun_path, name.constData(), name.size());
    // Bind takes any address so.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // Closing the descriptor leaves the node that bind made in the folder, and that node is all
    // the tests need.
    close(fd);
    return bound;
  }
  return false;
}

}  // namespace

// Each test calculates a design in a real window, then copies or saves it by key, by context menu
// or by a direct call. The clipboard, the file on disk and the messages caught by the scripted
// presenter are compared with the expected text. Many cases are about the file that is already
// there: whether it is replaced or written in place, what it keeps, and what a failure leaves
// behind.
class DesignCopyTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The program's settings go into this test's own folder.
    config_ = std::make_unique<ScratchSettings>();
    QVERIFY(config_->IsValid());
    presenter_ = std::make_unique<ScriptedPresenter>();
    chooser_ = std::make_unique<ScriptedChooser>();
    form_ = OpenScriptedWindow(*presenter_, *chooser_);
    QVERIFY(form_ != nullptr);
    QApplication::clipboard()->setText(kSentinel);
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    // The scripted file dialog answers with this path unless a test changes it; an empty path
    // stands for Cancel.
    chooser_->path = folder_->filePath("design.txt");
  }
  void cleanup() {
    folder_.reset();
    config_.reset();
    // The window goes before the chooser and the presenter, which it was given by reference.
    form_.reset();
    chooser_.reset();
    presenter_.reset();
  }

  // A line edit handles Ctrl+C itself, so the two boxes with nothing selected check that the key
  // still gets through to the design.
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
    // Two characters from position 0 of "230" give "23".
    box->setSelection(0, 2);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard(), QStringLiteral("23"));
  }

  // The record and the boxes hold the refused pass; the panel, and so the
  // copy, still the last design that passed.
  void aRefusedPassKeepsTheShownDesign_data() {
    // The rows fail at different points. In the second, 400 times 10 asks for 4000 VA; in the
    // third, 1E308 is near the upper limit of a double.
    QTest::addColumn<BoxTexts>("refused");
    QTest::newRow("frequency too high") << BoxTexts{"115", "24", "1", "70"};
    QTest::newRow("power too high, boxes emptied") << BoxTexts{"230", "400", "10", "50"};
    QTest::newRow("too large to calculate") << BoxTexts{"1E308", "12", "2", "50"};
  }
  void aRefusedPassKeepsTheShownDesign() {
    QFETCH(BoxTexts, refused);
    Calculate(kWorkedExample);
    Calculate(refused);
    // The one message belongs to the refused pass; the good pass before it showed none.
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QVERIFY(ResultLabelWidget(*form_, 1)->isVisible());
    // Makes sure that the record has moved on to the refused inputs. Without that, a copy taken
    // from the record would pass the test too.
    QVERIFY(form_->Record().U1.Value() != 230 || form_->Record().U2.Value() != 12);
    QTest::keyClick(form_->focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard(), WorkedExampleText());
  }

  void aHiddenPanelHasNothingToCopyOrSave_data() {
    // The panel is hidden in two ways: never shown because the first pass lacks a voltage, or
    // shown and then cleared by the button Command2.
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
    // Counted here because the refused first pass may have shown a message already. The two keys
    // must add none.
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
      // With this policy Qt builds the menu from the label's own actions, so their list is what
      // the user gets, in this order.
      QCOMPARE(label->contextMenuPolicy(), Qt::ActionsContextMenu);
      QStringList entries;
      for (QAction* action : label->actions()) {
        entries << action->text() + '\t' + action->shortcut().toString();
      }
      QCOMPARE(entries, QStringList({"Copy Design\tCtrl+C", "Save Design As...\tCtrl+S",
                                     "Open Design...\tCtrl+O", "Winding Sheet...\tCtrl+P"}));
    }
  }

  void copyDesignFromTheContextMenu() {
    Calculate(kWorkedExample);
    // Label 11 stands for the others, whose actions are compared in the test above. This one goes
    // through the menu as it opens.
    const QStringList offered = PickFromContextMenu(11, "Copy Design");
    QCOMPARE(offered, QStringList({"Copy Design", "Save Design As...", "Open Design...",
                                   "Winding Sheet..."}));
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
    // Sent to an input box, where the focus usually is after a calculation, so the key has to work
    // from there.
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
    // 24 V times 2 A is 48 VA, which shows that the file now holds the second design and not the
    // first.
    QVERIFY(Contents(chooser_->path).contains("P2= 48 [VA]\n"));
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList({"design.txt"}));
  }

  void aCancelledDialogWritesNothing() {
    Calculate(kWorkedExample);
    // With an empty path the scripted dialog acts as if it had been cancelled.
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
    // clang-format off
    QTest::newRow("folder missing") << "missing/design.txt" << "No such file or directory";
    QTest::newRow("a folder of that name") << "design.txt" << "it is a directory, not a regular file";
    // clang-format on
  }
  void aFailedSaveShowsTheReason() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // A folder takes the name design.txt in both rows. In the first it is just a bystander, so the
    // checks at the end can be the same for both.
    QVERIFY(QDir(folder_->path()).mkpath("design.txt"));
    chooser_->path = folder_->filePath(name);
    Calculate(kWorkedExample);
    form_->Copying().SaveAs();
    ExpectSaveFailure(reason);
    QCOMPARE(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"design.txt"}));
    QVERIFY(QFileInfo(folder_->filePath("design.txt")).isDir());
  }

  // As the shell's > would: a file the user may write is written in place
  // where its folder may not be written.
  void aFileInAReadOnlyFolderIsWrittenInPlace() {
    QVERIFY(WriteFile(chooser_->path, "the old design\n"));
    // The inode tells the two ways of saving apart: a new file moved over the old one has another,
    // a file written in place keeps its own.
    const ino_t inode = StatusOf(chooser_->path).st_ino;
    // Permissions do not hold root back. As root, the file is therefore given to nobody in a
    // folder nobody may not write, and the save runs as nobody; any other user just takes the
    // write permission from the folder.
    if (geteuid() == 0) {
      QCOMPARE(chown(QFile::encodeName(chooser_->path), kNobody, kNogroup), 0);
      QCOMPARE(chmod(QFile::encodeName(folder_->path()), 0755), 0);
    } else {
      QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::ExeOwner);
    }
    Calculate(kWorkedExample);
    {
      // The switch of user lasts to the end of this block, so the clean-up and the checks run as
      // the original user again.
      const AsNobody nobody;
      form_->Copying().SaveAs();
    }
    // Put back before the first check that could return, as the temporary folder could not be
    // emptied without it.
    QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(presenter_->shown.empty(), qPrintable(FirstMessage()));
    QCOMPARE(Contents(chooser_->path), WorkedExampleText().toUtf8());
    QCOMPARE(StatusOf(chooser_->path).st_ino, inode);
    QCOMPARE(Entries(folder_->path()), QStringList({"design.txt"}));
  }

  // A write that fails half-way, for root too: the file may not grow that far.
  void aWriteFailingHalfWayKeepsTheOldFileWhole() {
    QVERIFY(WriteFile(chooser_->path, "the old design\n"));
    Calculate(kWorkedExample);
    {
      // The limit of 100 bytes is shorter than the design, so the write starts and then fails. It
      // holds for this block only, so later writes of the process are not cut short.
      FileSizeLimit limit(100);
      QVERIFY(limit.Applied());
      form_->Copying().SaveAs();
    }
    ExpectSaveFailure("File too large");
    // The old text has to be whole, and the listing below must show no half-written file next to
    // it.
    QCOMPARE(Contents(chooser_->path), QByteArray("the old design\n"));
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList({"design.txt"}));
  }

  // Nothing but a regular file is replaced: a device, a FIFO or a socket of
  // that name stays what it was, and the message says what it is.
  void aSaveOntoWhatIsNoFileIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("throughALink");
    // Three kinds, each reached directly and through a link, make six rows.
    for (const char* kind : {"character device", "FIFO", "socket"}) {
      QTest::newRow(kind) << kind << false;
      QTest::newRow((kind + QStringLiteral(", through a link")).toLatin1()) << kind << true;
    }
  }
  void aSaveOntoWhatIsNoFileIsRefused() {
    QFETCH(QString, kind);
    QFETCH(bool, throughALink);
    const QString node = folder_->filePath("node");
    if (!MakeNode(node, kind)) QSKIP(qPrintable("this process may not make a " + kind));
    // Taken before the save, to show afterwards that the node is the same one and not a new one of
    // the same kind.
    const struct stat before = StatusOf(node);
    // The target is relative, so it is looked up in the folder of the link itself.
    if (throughALink) QVERIFY(QFile::link("node", chooser_->path));
    if (!throughALink) chooser_->path = node;
    Calculate(kWorkedExample);
    // Opening a FIFO for writing normally waits for a reader, so the save has to find out what the
    // node is without getting stuck on it.
    form_->Copying().SaveAs();
    ExpectSaveFailure("it is a " + kind + ", not a regular file");
    QCOMPARE(KindOf(node), kind);
    QCOMPARE(StatusOf(node).st_ino, before.st_ino);
    QCOMPARE(StatusOf(node).st_rdev, before.st_rdev);
    if (throughALink) QCOMPARE(QFileInfo(chooser_->path).symLinkTarget(), node);
    // The node alone, or the node and the link to it: nothing else may be left in the folder.
    QCOMPARE(Entries(folder_->path()).size(), throughALink ? 2 : 1);
  }

  // The link stays a link; the file it leads to takes the design, and is
  // made where it is missing.
  void aSaveThroughALinkWritesItsTarget_data() {
    QTest::addColumn<bool>("targetThere");
    QTest::newRow("to a file") << true;
    QTest::newRow("to a missing file") << false;
  }
  void aSaveThroughALinkWritesItsTarget() {
    QFETCH(bool, targetThere);
    QVERIFY(QDir(folder_->path()).mkdir("real"));
    const QString target = folder_->filePath("real/design.txt");
    if (targetThere) QVERIFY(WriteFile(target, "the old design\n"));
    QVERIFY(QFile::link("real/design.txt", chooser_->path));
    Calculate(kWorkedExample);
    form_->Copying().SaveAs();
    QVERIFY(presenter_->shown.empty());
    // Replacing the path itself would have turned the link into a file and left its target with
    // the old text.
    QCOMPARE(KindOf(chooser_->path), QStringLiteral("link"));
    QCOMPARE(Contents(target), WorkedExampleText().toUtf8());
    // The target's folder is listed too, since that is where leftovers of the save would be.
    QCOMPARE(Entries(folder_->filePath("real")), QStringList({"design.txt"}));
  }

  // The file replaced keeps its owner, group and mode; where the process may
  // not give a new file to its owner, the file is written in place.
  void theReplacedFileKeepsOwnerAndMode_data() {
    QTest::addColumn<uid_t>("owner");
    QTest::addColumn<gid_t>("group");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<QString>("refusal");  // empty when the save goes through
    // The refusal is empty where the save goes through. Root may give a new file to any owner, so
    // the first two rows can keep the owner either way.
    QTest::newRow("nobody:nogroup 0640, by root") << kNobody << kNogroup << 0640 << false << "";
    QTest::newRow("root 0444, by root") << uid_t{0} << gid_t{0} << 0444 << false << "";
    QTest::newRow("nobody 0600, by nobody") << kNobody << gid_t{0} << 0600 << true << "";
    // The folder is open to everyone, so a replacement would be possible, yet a read-only file has
    // to be refused even to its owner.
    QTest::newRow("nobody 0444, by nobody")
        << kNobody << gid_t{0} << 0444 << true << "Permission denied";
    // nobody may write this file but may not give a new one to root, so keeping the owner means
    // writing it in place.
    QTest::newRow("root 0666, by nobody") << uid_t{0} << gid_t{0} << 0666 << true << "";
  }
  void theReplacedFileKeepsOwnerAndMode() {
    QFETCH(uid_t, owner);
    QFETCH(gid_t, group);
    QFETCH(int, mode);
    QFETCH(bool, asNobody);
    QFETCH(QString, refusal);
    if (geteuid() != 0) QSKIP("giving files to other users needs root");
    const QByteArray path = QFile::encodeName(chooser_->path);
    QVERIFY(WriteFile(chooser_->path, "the old design\n"));
    QCOMPARE(chown(path, owner, group), 0);
    QCOMPARE(chmod(path, mode_t(mode)), 0);
    // Open to everyone, so that the file's own owner and mode decide the outcome and not the
    // folder.
    QCOMPARE(chmod(QFile::encodeName(folder_->path()), 0777), 0);
    Calculate(kWorkedExample);
    {
      AsNobody nobody(asNobody);
      // Makes sure that the process really acts as the user the row asks for; otherwise the save
      // would run as root and prove nothing.
      QCOMPARE(nobody.Acting(), asNobody);
      form_->Copying().SaveAs();
    }
    if (refusal.isEmpty()) {
      QVERIFY2(presenter_->shown.empty(), qPrintable(FirstMessage()));
      QCOMPARE(Contents(chooser_->path), WorkedExampleText().toUtf8());
    } else {
      ExpectSaveFailure(refusal);
      QCOMPARE(Contents(chooser_->path), QByteArray("the old design\n"));
    }
    const struct stat after = StatusOf(chooser_->path);
    // These checks hold for every row, the refused one included. The mask 07777 drops the bits of
    // the file type and keeps the permissions.
    QCOMPARE(after.st_uid, owner);
    QCOMPARE(after.st_gid, group);
    QCOMPARE(int(after.st_mode & 07777), mode);
    QCOMPARE(Entries(folder_->path()), QStringList({"design.txt"}));
  }

  // A new file is made as the shell makes one, through the process's umask.
  void aNewFileHasTheUsualMode() {
    // Fixed for the test, so the result does not hang on who runs it: 0666 without the bits of 022
    // is 0644. The old mask is put back before any check can return.
    const mode_t mask = umask(022);
    Calculate(kWorkedExample);
    form_->Copying().SaveAs();
    umask(mask);
    QVERIFY(presenter_->shown.empty());
    QCOMPARE(int(StatusOf(chooser_->path).st_mode & 07777), 0644);
  }

  // Every link of the file sees the new text; a write that fails half-way
  // leaves the old text in all of them.
  void aFileWithMoreLinksIsWrittenInPlace_data() {
    QTest::addColumn<bool>("failHalfWay");
    QTest::newRow("written") << false;
    QTest::newRow("failing half-way") << true;
  }
  void aFileWithMoreLinksIsWrittenInPlace() {
    QFETCH(bool, failHalfWay);
    const QString other = folder_->filePath("other.txt");
    QVERIFY(WriteFile(chooser_->path, "the old design\n"));
    // A hard link: two names for one inode, neither of them the original.
    QCOMPARE(link(QFile::encodeName(chooser_->path), QFile::encodeName(other)), 0);
    const ino_t inode = StatusOf(chooser_->path).st_ino;
    Calculate(kWorkedExample);
    {
      // RLIM_INFINITY sets no limit, so both rows take the same path through the test.
      FileSizeLimit limit(failHalfWay ? 100 : RLIM_INFINITY);
      QVERIFY(limit.Applied());
      form_->Copying().SaveAs();
    }
    const QByteArray expected = failHalfWay ? "the old design\n" : WorkedExampleText().toUtf8();
    // In place, the old text is already being overwritten when the write fails, so the save has to
    // restore it, and the message says so.
    if (failHalfWay) ExpectSaveFailure("File too large; the old text was put back");
    if (!failHalfWay) QVERIFY(presenter_->shown.empty());
    QCOMPARE(Contents(chooser_->path), expected);
    QCOMPARE(Contents(other), expected);
    // A replaced file would have a new inode, and other.txt would be left alone with the old text.
    QCOMPARE(StatusOf(chooser_->path).st_ino, inode);
    QCOMPARE(StatusOf(other).st_nlink, nlink_t{2});
  }

  // The folder saved into is remembered in the program's own settings, and
  // only once a design is saved.
  void theFolderSavedIntoIsRemembered() {
    const QString settings = SettingsFilePath();
    // Checked first, so that the test cannot touch the settings of the user who runs it.
    QVERIFY(settings.startsWith(config_->Path() + "/korvane/"));
    Calculate(kWorkedExample);
    chooser_->path.clear();
    form_->Copying().SaveAs();
    // The cancelled dialog stored nothing. With no folder remembered, it had opened in the home
    // folder.
    QVERIFY(!QFile::exists(settings));
    QVERIFY(chooser_->asked[0].second.startsWith(QDir::homePath() + "/"));
    chooser_->path = folder_->filePath("design.txt");
    form_->Copying().SaveAs();
    QVERIFY(QFile::exists(settings));
    // A second window stands for a later run: it has saved nothing itself, so the folder it
    // proposes has to come from the settings file.
    Form1 another(*presenter_, *chooser_);
    TypeInputs(another, kWorkedExample);
    PressEnter(another);
    another.Copying().SaveAs();
    QCOMPARE(chooser_->asked.back().second, folder_->filePath("design.txt"));
    QCOMPARE(Entries(config_->Path()), QStringList({"korvane"}));
    QCOMPARE(Entries(config_->FilePath("korvane")), QStringList({"korvane.conf"}));
  }

 private:
  QString FirstMessage() const {
    return presenter_->shown.empty() ? QString() : presenter_->shown[0].text;
  }

  void Calculate(const BoxTexts& inputs) {
    TypeInputs(*form_, inputs);
    PressEnter(*form_);
  }

  // Asks for exactly one message, about the path the chooser holds now, so chooser_->path must not
  // change between the save and this call. A failed check returns from this helper only.
  void ExpectSaveFailure(const QString& reason) {
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    const PresentedMessage& message = presenter_->shown[0];
    QCOMPARE(message.title, QStringLiteral("Save Error"));
    QCOMPARE(message.buttons, MessageButtons::Ok);
    const QString expectedStart =
        QStringLiteral("The design could not be saved to %1: ").arg(chooser_->path);
    QVERIFY2(message.text.startsWith(expectedStart), qPrintable(message.text));
    // Case is ignored, and anything may stand around the reason.
    QVERIFY2(message.text.contains(reason, Qt::CaseInsensitive), qPrintable(message.text));
  }

  // Opens the context menu of a result label as a right-click does, picks
  // one entry and returns the entries the menu offered.
  QStringList PickFromContextMenu(int labelNumber, const QString& pick) {
    QStringList offered;
    // The menu runs an event loop of its own, and sendEvent below does not return while it is
    // open. The timer is therefore set first and fires inside that loop, while the local variables
    // it refers to are still alive.
    QTimer::singleShot(0, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // With no menu open the list stays empty, and nothing is triggered.
      if (menu == nullptr) return;
      QAction* picked = nullptr;
      for (QAction* action : menu->actions()) {
        offered << action->text();
        if (action->text() == pick) picked = action;
      }
      // Closed before the action runs, as on a real click. The action belongs to the label's list,
      // not to the menu, so it can still be triggered.
      menu->close();
      if (picked != nullptr) picked->trigger();
    });
    QLabel* label = ResultLabelWidget(*form_, labelNumber);
    QContextMenuEvent event(QContextMenuEvent::Mouse, label->rect().center(),
                            label->mapToGlobal(label->rect().center()));
    QApplication::sendEvent(label, &event);
    return offered;
  }

  // form_ is declared last and so destroyed first, before the presenter and the chooser it refers
  // to.
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<ScratchSettings> config_;
  std::unique_ptr<ScriptedPresenter> presenter_;
  std::unique_ptr<ScriptedChooser> chooser_;
  std::unique_ptr<Form1> form_;
};

// Supplies the main function with its QApplication. The moc file included below is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(DesignCopyTest)
#include "design_copy_test.moc"
