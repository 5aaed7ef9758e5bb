// The program's settings file, korvane.conf, as the file dialogs read and
// write it: where the XDG base directory rules put it, or nowhere without a
// usable home; its other lines kept; a file that cannot be read left alone
// and named in one line that says why; a file of two links written in place,
// a symbolic link kept; never written beyond the size it is read up to; and
// values of each kind read with their defaults and written together.
#include "gui/files/program_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "gui/main_window/design_copy.h"
#include "gui/main_window/main_window.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/save_test_support.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// The warnings given while it lives, as the program writes them to
// standard error.
class WarningLog {
 public:
  WarningLog() : previous_(qInstallMessageHandler(&WarningLog::Keep)) { Lines().clear(); }
  ~WarningLog() { qInstallMessageHandler(previous_); }
  WarningLog(const WarningLog&) = delete;
  WarningLog& operator=(const WarningLog&) = delete;
  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }

 private:
  static void Keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) Lines() << text;
  }
  QtMessageHandler previous_;
};

// An environment variable as a test sets it, and as it was once the test is
// over; a null value unsets it.
class Variable {
 public:
  explicit Variable(const char* name)
      : name_(name), was_(qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()) {}
  ~Variable() { Set(was_); }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;
  void Set(const QByteArray& value) const {
    if (value.isNull()) {
      qunsetenv(name_);
    } else {
      qputenv(name_, value);
    }
  }

 private:
  const char* name_;
  QByteArray was_;
};

QByteArray Name(const QString& path) { return QFile::encodeName(path); }

}  // namespace

class ProgramSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
    for (const char* folder : {"home", "config", "work", "designs"}) {
      QVERIFY(QDir(scratch_->path()).mkdir(folder));
    }
    home_.Set(Name(Path("home")));
    configuration_.Set(Name(Path("config")));
    workingFolder_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Path("work")));
    presenter_ = std::make_unique<ScriptedPresenter>();
    chooser_ = std::make_unique<ScriptedChooser>();
    chooser_->path = Path("designs/design.txt");
    form_ = std::make_unique<Form1>(*presenter_, *chooser_);
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    QVERIFY(form_->Record().InputsValid);
  }
  void cleanup() {
    form_.reset();
    QDir::setCurrent(workingFolder_);
    scratch_.reset();
  }

  // A relative XDG_CONFIG_HOME is ignored; with no usable home the program
  // remembers nothing, and the dialog starts in the working folder.
  void theSettingsFollowTheXdgRules_data() {
    QTest::addColumn<QByteArray>("home");           // null: unset
    QTest::addColumn<QByteArray>("configuration");  // null: unset
    QTest::addColumn<QString>("settings");          // in the scratch folder; empty: none
    QTest::addColumn<QString>("start");             // in the scratch folder
    const QByteArray unset;
    QTest::newRow("XDG_CONFIG_HOME")
        << QByteArray("home") << QByteArray("config") << "config/korvane/korvane.conf"
        << "home";
    QTest::newRow("no XDG_CONFIG_HOME")
        << QByteArray("home") << unset << "home/.config/korvane/korvane.conf"
        << "home";
    QTest::newRow("an empty XDG_CONFIG_HOME")
        << QByteArray("home") << QByteArray("") << "home/.config/korvane/korvane.conf"
        << "home";
    QTest::newRow("a relative XDG_CONFIG_HOME")
        << QByteArray("home") << QByteArray("relative") << "home/.config/korvane/korvane.conf"
        << "home";
    QTest::newRow("no HOME, XDG_CONFIG_HOME")
        << unset << QByteArray("config") << "config/korvane/korvane.conf"
        << "work";
    QTest::newRow("no HOME") << unset << unset << ""
                             << "work";
    QTest::newRow("an empty HOME") << QByteArray("") << unset << ""
                                   << "work";
    QTest::newRow("a relative HOME") << QByteArray("relative") << QByteArray("relative") << ""
                                     << "work";
  }
  void theSettingsFollowTheXdgRules() {
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, configuration);
    QFETCH(QString, settings);
    QFETCH(QString, start);
    const bool rootConfigurationThere = QFile::exists("/.config/korvane/korvane.conf");
    const auto inScratch = [this](const QByteArray& value) {
      return value.isEmpty() || value == "relative" ? value : Name(Path(value));
    };
    home_.Set(inScratch(home));
    configuration_.Set(inScratch(configuration));
    QCOMPARE(SettingsFilePath(), settings.isEmpty() ? QString() : Path(settings));
    form_->Copying().SaveAs();
    QVERIFY(presenter_->shown.empty());
    QCOMPARE(chooser_->asked.at(0).second, Path(start + "/design.txt"));
    QCOMPARE(Contents(chooser_->path).isEmpty(), false);
    QCOMPARE(Entries(Path("work")), QStringList());
    QCOMPARE(QFile::exists("/.config/korvane/korvane.conf"), rootConfigurationThere);
    if (settings.isEmpty()) {
      QCOMPARE(Entries(Path("home")), QStringList());
      QCOMPARE(Entries(Path("config")), QStringList());
    } else {
      QVERIFY(Contents(Path(settings)).contains("lastFolder=" + Name(Path("designs"))));
      QCOMPARE(int(StatusOf(QFileInfo(Path(settings)).path()).st_mode & 0777), 0700);
    }
  }

  // Lines the program does not understand are named as the dialog opens,
  // and kept when the folder saved into is written; no write failed.
  void strangeLinesAreNamedAndKept() {
    const QByteArray strange = "\x01\x02 garbage\n[SaveDesignAs\nlastFolder=/nowhere\n";
    QVERIFY(QDir().mkpath(Path("config/korvane")));
    QVERIFY(WriteFile(SettingsFilePath(), strange));
    const WarningLog warnings;
    form_->Copying().SaveAs();
    QCOMPARE(WarningLog::Lines(),
             QStringList({QStringLiteral("korvane: %1: line 1 is neither a section, a setting "
                                         "nor a comment, and is left as it is")
                              .arg(SettingsFilePath())}));
    QCOMPARE(Contents(SettingsFilePath()),
             strange + "\n[SaveDesignAs]\nlastFolder=" + Name(Path("designs")) + '\n');
    QCOMPARE(SaveDialogFolder(), Path("designs"));
  }

  // A settings file that cannot be read is not written either, since what
  // it holds would be lost; one line says so, as a failure to read, and the
  // design is saved. A file of 100 MB is refused from its size, unread.
  void aSettingsFileThatCannotBeReadIsLeftAsItIs_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a FIFO") << "FIFO"
                            << "it is a FIFO, not a regular file";
    QTest::newRow("a directory") << "directory"
                                 << "it is a directory, not a regular file";
    QTest::newRow("a character device") << "device"
                                        << "it is a character device, not a regular file";
    QTest::newRow("just too large") << "large"
                                    << "it is larger than 64 KiB";
    QTest::newRow("100 MB") << "100 MB"
                            << "it is larger than 64 KiB";
    // /proc/self/mem holds nothing at its start: reading there fails.
    QTest::newRow("a read error") << "read error"
                                  << "Input/output error";
    QTest::newRow("written but not read, by nobody") << "unreadable"
                                                     << "Permission denied";
  }
  void aSettingsFileThatCannotBeReadIsLeftAsItIs() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    if (kind == "unreadable" && geteuid() != 0) QSKIP("acting as nobody needs root");
    const QString path = SettingsFilePath();
    QVERIFY(QDir().mkpath(Path("config/korvane")));
    if (kind == "FIFO") QCOMPARE(mkfifo(Name(path), 0600), 0);
    if (kind == "directory") QVERIFY(QDir().mkdir(path));
    if (kind == "device") QCOMPARE(symlink("/dev/null", Name(path)), 0);
    if (kind == "large") QVERIFY(WriteFile(path, QByteArray(64 * 1024 + 1, ';')));
    if (kind == "100 MB") {
      QVERIFY(WriteFile(path, "[SaveDesignAs]\n"));
      QCOMPARE(truncate(Name(path), off_t{100} * 1000 * 1000), 0);
    }
    if (kind == "read error") QCOMPARE(symlink("/proc/self/mem", Name(path)), 0);
    if (kind == "unreadable") {
      QVERIFY(WriteFile(path, "[SaveDesignAs]\nlastFolder=/kept\n"));
      QCOMPARE(chmod(Name(path), 0200), 0);
      QCOMPARE(chown(Name(path), kNobody, kNogroup), 0);
      for (const char* folder : {"", "designs", "config", "config/korvane"}) {
        QCOMPARE(chmod(Name(Path(folder)), 0777), 0);
      }
    }
    const struct stat before = StatusOf(path);
    const QByteArray kept = kind == "unreadable" ? Contents(path) : QByteArray();
    const WarningLog warnings;
    {
      const AsNobody nobody(kind == "unreadable");
      form_->Copying().SaveAs();
    }
    QCOMPARE(WarningLog::Lines(),
             QStringList({QStringLiteral("korvane: cannot read %1: %2").arg(path, reason),
                          QStringLiteral("korvane: cannot read %1 (%2), so it is left as it is "
                                         "and nothing new is remembered")
                              .arg(path, reason)}));
    QVERIFY(presenter_->shown.empty());
    QVERIFY(!Contents(chooser_->path).isEmpty());
    const struct stat after = StatusOf(path);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_size, before.st_size);
    if (kind == "unreadable") QCOMPARE(Contents(path), kept);
  }

  // Kept in a folder of settings shared by hard links, as some people keep
  // their configuration: every link sees the folder saved into.
  void aSettingsFileOfTwoLinksStaysOneFile() {
    QVERIFY(QDir().mkpath(Path("config/korvane")));
    QVERIFY(WriteFile(Path("shared.conf"), "[General]\nmine=1\n"));
    QCOMPARE(link(Name(Path("shared.conf")), Name(SettingsFilePath())), 0);
    const WarningLog warnings;
    form_->Copying().SaveAs();
    QCOMPARE(WarningLog::Lines(), QStringList());
    QCOMPARE(Contents(Path("shared.conf")),
             "[General]\nmine=1\n\n[SaveDesignAs]\nlastFolder=" + Name(Path("designs")) + '\n');
    QCOMPARE(StatusOf(SettingsFilePath()).st_nlink, nlink_t{2});
  }

  // A settings file kept elsewhere through a symbolic link is read through
  // it, and the file it leads to is written; the link stays.
  void aSymbolicLinkStaysAndItsFileIsWritten() {
    QVERIFY(QDir().mkpath(Path("config/korvane")));
    QVERIFY(
        WriteFile(Path("real.conf"), "[SaveDesignAs]\nlastFolder=" + Name(Path("home")) + '\n'));
    QCOMPARE(symlink("../../real.conf", Name(SettingsFilePath())), 0);
    QCOMPARE(SaveDialogFolder(), Path("home"));
    QCOMPARE(RememberSaveFolder(Path("designs/design.txt")), std::nullopt);
    QVERIFY(S_ISLNK(StatusOf(SettingsFilePath()).st_mode));
    QCOMPARE(Contents(Path("real.conf")),
             "[SaveDesignAs]\nlastFolder=" + Name(Path("designs")) + '\n');
    QCOMPARE(SaveDialogFolder(), Path("designs"));
  }

  // The folder of a saved file, or a folder itself; a folder that is gone,
  // or never was, leaves the dialogs where they start before anything is
  // remembered.
  void theFolderOfAFileOrAFolderIsRemembered() {
    QCOMPARE(SaveDialogFolder(), Path("home"));
    QCOMPARE(RememberSaveFolder(Path("designs/sheet.pdf")), std::nullopt);
    QCOMPARE(SaveDialogFolder(), Path("designs"));
    QCOMPARE(RememberSaveFolder(Path("work")), std::nullopt);
    QCOMPARE(SaveDialogFolder(), Path("work"));
    QVERIFY(QDir(Path("work")).removeRecursively());
    QCOMPARE(SaveDialogFolder(), Path("home"));
    QCOMPARE(RememberSaveFolder(Path("gone/design.txt")), std::nullopt);
    QCOMPARE(SaveDialogFolder(), Path("home"));
  }

  // What is written is never more than what is read: a file grown near the
  // bound by hand, or a folder whose name would take it beyond, is left as
  // it is and stays readable, and the line says why.
  void theSettingsFileStaysWithinItsBound_data() {
    QTest::addColumn<int>("room");          // left below 64 KiB by the text beside the setting
    QTest::addColumn<int>("folderLength");  // of the folder's name, in bytes
    QTest::addColumn<bool>("written");
    // A blank line, the section and the setting, after the text.
    const int line = int(qstrlen("\n[SaveDesignAs]\nlastFolder=\n"));
    QTest::newRow("a short folder, room enough") << 1000 << 100 << true;
    QTest::newRow("exactly 64 KiB") << line + 100 << 100 << true;
    QTest::newRow("one byte beyond") << line + 99 << 100 << false;
    QTest::newRow("a folder of 4000 bytes") << line + 3999 << 4000 << false;
  }
  void theSettingsFileStaysWithinItsBound() {
    QFETCH(int, room);
    QFETCH(int, folderLength);
    QFETCH(bool, written);
    const QByteArray filler = ';' + QByteArray(64 * 1024 - room - 2, 'x') + '\n';
    QVERIFY(QDir().mkpath(Path("config/korvane")));
    QVERIFY(WriteFile(SettingsFilePath(), filler));
    QString folder = QStringLiteral("/");
    while (folder.size() < folderLength) folder += QStringLiteral("long/");
    folder.truncate(folderLength);
    const std::optional<QString> problem = RememberSaveFolder(folder + "/design.txt");
    const std::optional<QString> refusal =
        QStringLiteral(
            "korvane: cannot write %1: it would grow beyond 64 KiB, the most it may "
            "hold, so it is left as it is")
            .arg(SettingsFilePath());
    QCOMPARE(problem, written ? std::nullopt : refusal);
    const QByteArray expected =
        written ? filler + "\n[SaveDesignAs]\nlastFolder=" + Name(folder) + '\n' : filler;
    QCOMPARE(Contents(SettingsFilePath()), expected);
    QCOMPARE(ProgramSettings::Read().Problem(), std::nullopt);
  }

  // Each kind read as written, by the program and by QSettings alike; a
  // value missing, or not of the kind asked for, gives the default.
  void valuesAreReadWithTheirDefaults_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("number");  // as read with the default -1
    QTest::addColumn<int>("flag");       // as read with the defaults 0 and 1: 0, 1, or -1 for each
    QTest::newRow("none") << QByteArray() << -1.0 << -1;
    QTest::newRow("a number") << QByteArray("v=12.5") << 12.5 << -1;
    QTest::newRow("blanks around") << QByteArray("v =  0.25  ") << 0.25 << -1;
    QTest::newRow("an exponent") << QByteArray("v=1e-3") << 0.001 << -1;
    QTest::newRow("negative") << QByteArray("v=-2") << -2.0 << -1;
    QTest::newRow("a decimal comma") << QByteArray("v=1,5") << -1.0 << -1;
    QTest::newRow("digits and more") << QByteArray("v=12mm") << -1.0 << -1;
    QTest::newRow("infinite") << QByteArray("v=inf") << -1.0 << -1;
    QTest::newRow("not a number") << QByteArray("v=nan") << -1.0 << -1;
    QTest::newRow("true") << QByteArray("v=true") << -1.0 << 1;
    QTest::newRow("false") << QByteArray("v=false") << -1.0 << 0;
    QTest::newRow("yes") << QByteArray("v=yes") << -1.0 << -1;
    QTest::newRow("1") << QByteArray("v=1") << 1.0 << -1;
  }
  void valuesAreReadWithTheirDefaults() {
    QFETCH(QByteArray, line);
    QFETCH(double, number);
    QFETCH(int, flag);
    QVERIFY(QDir().mkpath(Path("config/korvane")));
    QVERIFY(WriteFile(SettingsFilePath(), "[Construction]\n" + line + '\n'));
    const ProgramSettings settings = ProgramSettings::Read();
    const SettingName name{"Construction", "v"};
    QCOMPARE(settings.Problem(), std::nullopt);
    QCOMPARE(settings.Number(name, -1), number);
    QCOMPARE(settings.Flag(name, false), flag == -1 ? false : bool(flag));
    QCOMPARE(settings.Flag(name, true), flag == -1 ? true : bool(flag));
    QCOMPARE(settings.Text({"Construction", "other"}, "default"), QStringLiteral("default"));
  }

  // Written together in one save, in the order given, each in the form
  // QSettings reads as its kind; a set the file holds already writes
  // nothing.
  void aSetOfValuesIsWrittenAtOnce() {
    QVERIFY(QDir().mkpath(Path("config/korvane")));
    QVERIFY(WriteFile(SettingsFilePath(), "; mine\n[Construction]\nwall=9\n[Other]\nx=1\n"));
    const SettingName wall{"Construction", "wall"};
    const SettingName tape{"Construction", "tape"};
    const SettingName gap{"Construction", "gap"};
    const SettingName label{"Sheet", "label"};
    QCOMPARE(WriteSettings({{wall, 1.5}, {tape, true}, {gap, 0.1}, {label, QString("a; b")}}),
             std::nullopt);
    QCOMPARE(Contents(SettingsFilePath()),
             QByteArray("; mine\n[Construction]\nwall=1.5\ntape=true\ngap=0.1\n[Other]\nx=1\n\n"
                        "[Sheet]\nlabel=\"a; b\"\n"));
    const ProgramSettings settings = ProgramSettings::Read();
    QCOMPARE(settings.Number(wall, 0), 1.5);
    QCOMPARE(settings.Flag(tape, false), true);
    QCOMPARE(settings.Number(gap, 0), 0.1);
    QCOMPARE(settings.Text(label, {}), QStringLiteral("a; b"));
    const QSettings byQt(SettingsFilePath(), QSettings::IniFormat);
    QCOMPARE(byQt.value("Construction/wall").toDouble(), 1.5);
    QCOMPARE(byQt.value("Construction/tape").toBool(), true);
    QCOMPARE(byQt.value("Construction/gap").toDouble(), 0.1);
    QCOMPARE(byQt.value("Sheet/label").toString(), QStringLiteral("a; b"));
    const ino_t inode = StatusOf(SettingsFilePath()).st_ino;
    QCOMPARE(WriteSettings({{wall, 1.5}, {tape, true}}), std::nullopt);
    QCOMPARE(StatusOf(SettingsFilePath()).st_ino, inode);
  }

 private:
  QString Path(const QString& inScratch) const { return scratch_->filePath(inScratch); }

  Variable home_{"HOME"};
  Variable configuration_{"XDG_CONFIG_HOME"};
  QString workingFolder_;
  std::unique_ptr<QTemporaryDir> scratch_;
  std::unique_ptr<ScriptedPresenter> presenter_;
  std::unique_ptr<ScriptedChooser> chooser_;
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(ProgramSettingsTest)
#include "program_settings_test.moc"
