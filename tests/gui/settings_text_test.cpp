// The settings file's text: a value written and read exactly as QSettings
// writes and reads it, so that files of earlier versions and of Qt read
// alike; an edit that changes the one setting's line and no other byte; and
// what QSettings itself would do to the file, which the edit avoids.
#include "gui/files/settings_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <thread>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "gui/files/user_file.h"
#include "tests/gui/save_test_support.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

QByteArray Name(const QString& path) { return QFile::encodeName(path); }

// Sets key to value as QSettings does, and gives its status after.
QSettings::Status SetByQt(const QString& path, const QString& value) {
  QSettings settings(path, QSettings::IniFormat);
  settings.setValue("SaveDesignAs/lastFolder", value);
  settings.sync();
  return settings.status();
}

bool HasAcl(const QString& path) {
  return getxattr(Name(path), "system.posix_acl_access", nullptr, 0) > 0;
}

// QSettings is the judge here: WrittenByQt and ReadByQt pass a value through a real INI file in a
// temporary folder, and the tests compare EscapedSettingsValue, UnescapedSettingsValue and
// SettingsText with what comes back. A slot whose name ends in _data fills the rows on which its
// namesake then runs, one at a time. The section and key spell the same setting as the paths and
// file texts written out below, so a change to one must be made in all.
constexpr QByteArrayView kSection = "SaveDesignAs";
constexpr QByteArrayView kKey = "lastFolder";

// What QSettings writes after "lastFolder=" for text.
QByteArray WrittenByQt(const QString& text) {
  const QTemporaryDir folder;
  const QString path = folder.filePath("qt.conf");
  {
    // The inner block ends the life of settings, whose destructor writes the pending value to
    // disk; read any earlier, the file could still lack it.
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue("SaveDesignAs/lastFolder", text);
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(not written)";
  for (const QByteArray& line : file.readAll().split('\n')) {
    // "lastFolder=" is 11 bytes long, so "lastFolder=/a" gives "/a", still escaped and quoted as
    // Qt left it.
    if (line.startsWith("lastFolder=")) return line.sliced(11);
  }
  return "(no setting)";
}

QString ReadByQt(const QByteArray& text) {
  const QTemporaryDir folder;
  const QString path = folder.filePath("qt.conf");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return "(not written)";
  // QFile buffers what it writes, so it is closed before QSettings opens the same path.
  file.close();
  return QSettings(path, QSettings::IniFormat).value("SaveDesignAs/lastFolder").toString();
}

}  // namespace

class SettingsTextTest : public QObject {
  Q_OBJECT

 private slots:
  void aValueIsWrittenAndReadAsQtDoes_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a plain path") << "/home/user/designs";
    QTest::newRow("blanks inside") << "/home/user/my designs";
    QTest::newRow("a blank first") << " designs";
    QTest::newRow("a blank last") << "/designs ";
    QTest::newRow("semicolon") << "/designs; 2024";
    QTest::newRow("comma") << "/designs, old";
    QTest::newRow("equals") << "/a=b";
    QTest::newRow("quote and backslash") << "/\"quoted\"\\back";
    QTest::newRow("tab and line feed") << "/a\tb\nc";
    // The literal is split because a C++ hex escape takes in every hex digit that follows:
    // unsplit, \x011f would be a single character.
    QTest::newRow("a control character before a hex digit") << QString(
        "/a\x01"
        "1f");
    QTest::newRow("not ASCII") << QString::fromUtf8("/h\u00e9/\u65e5\u672c/\U0001f600");
    // In Qt's INI files a leading @ marks a typed value such as @ByteArray(...), so text that
    // starts with one needs escaping.
    QTest::newRow("an at sign first") << "@home";
    QTest::newRow("two at signs first") << "@@home";
    QTest::newRow("looks like a byte array") << "@ByteArray(x)";
    QTest::newRow("empty") << "";
  }
  void aValueIsWrittenAndReadAsQtDoes() {
    QFETCH(QString, text);
    const QByteArray written = EscapedSettingsValue(text);
    QCOMPARE(written, WrittenByQt(text));
    // The optional matters for the empty row: empty text must come back as a value, not as none.
    QCOMPARE(UnescapedSettingsValue(written), std::optional<QString>(text));
  }

  // Values written by hand, read as QSettings reads them.
  void aValueWrittenByHandIsReadAsQtReadsIt_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("blanks around") << QByteArray("   /designs   ");
    QTest::newRow("a comment after") << QByteArray("/designs ; the last one");
    QTest::newRow("quoted with blanks after") << QByteArray("\"/a b\"  ");
    // Octal 101 is 65, the letter A. The c after \x42 is itself a hex digit, so the row also tests
    // where a hex escape ends.
    QTest::newRow("octal and hex escapes") << QByteArray("/\\101\\x42c");
    QTest::newRow("an unknown escape") << QByteArray("/a\\qb");
    QTest::newRow("@String") << QByteArray("@String(/designs)");
  }
  void aValueWrittenByHandIsReadAsQtReadsIt() {
    QFETCH(QByteArray, value);
    // No row states the expected text; QSettings supplies it at run time.
    const QString byQt = ReadByQt("[SaveDesignAs]\nlastFolder=" + value + '\n');
    QCOMPARE(UnescapedSettingsValue(value), std::optional<QString>(byQt));
  }

  // What QSettings reads as another kind of value is no folder.
  void aValueThatIsNoTextIsNone_data() {
    QTest::addColumn<QByteArray>("value");
    // An unquoted comma makes a list, unlike the comma inside one text in the rows above.
    QTest::newRow("a list") << QByteArray("/a, /b");
    QTest::newRow("a byte array") << QByteArray("@ByteArray(/a)");
    QTest::newRow("a variant") << QByteArray("@Variant(\\0\\0\\0\\x7f)");
    QTest::newRow("invalid") << QByteArray("@Invalid()");
  }
  void aValueThatIsNoTextIsNone() {
    QFETCH(QByteArray, value);
    QCOMPARE(UnescapedSettingsValue(value), std::nullopt);
  }

  // Every line but the setting's stays as it was, byte for byte.
  void anEditChangesOnlyTheSettingsLine_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("no file yet") << QByteArray() << QByteArray("[SaveDesignAs]\nlastFolder=/new\n");
    QTest::newRow("the setting there")
        << QByteArray("; mine\r\n[General]\r\nx=1\r\n[SaveDesignAs]\r\nlastFolder=/old\r\n")
        << QByteArray("; mine\r\n[General]\r\nx=1\r\n[SaveDesignAs]\r\nlastFolder=/new\n");
    QTest::newRow("the section without the setting")
        << QByteArray("[SaveDesignAs]\nother=2\n[Later]\ny=3")
        << QByteArray("[SaveDesignAs]\nother=2\nlastFolder=/new\n[Later]\ny=3\n");
    QTest::newRow("the section with a comment about the next")
        << QByteArray("[SaveDesignAs]\nother=2\n\n; later\n[Later]\ny=3\n")
        << QByteArray("[SaveDesignAs]\nother=2\nlastFolder=/new\n\n; later\n[Later]\ny=3\n");
    QTest::newRow("the section twice")
        << QByteArray("[SaveDesignAs]\na=1\n[Later]\ny=3\n[SaveDesignAs]\nb=2\n")
        << QByteArray("[SaveDesignAs]\na=1\nlastFolder=/new\n[Later]\ny=3\n[SaveDesignAs]\nb=2\n");
    QTest::newRow("strange lines and another section")
        << QByteArray("\x01\x02 garbage\n[SaveDesignAs\nlastFolder=/kept\n")
        << QByteArray(
               "\x01\x02 garbage\n[SaveDesignAs\nlastFolder=/kept\n\n"
               "[SaveDesignAs]\nlastFolder=/new\n");
    QTest::newRow("the last of two settings")
        << QByteArray("[SaveDesignAs]\nlastFolder=/one\nlastFolder=/two\n")
        << QByteArray("[SaveDesignAs]\nlastFolder=/one\nlastFolder=/new\n");
  }
  void anEditChangesOnlyTheSettingsLine() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    SettingsText settings(before);
    settings.SetValue(kSection, kKey, "/new");
    QCOMPARE(settings.Text(), after);
    QCOMPARE(SettingsText(after).Value(kSection, kKey), std::optional<QString>("/new"));
    QCOMPARE(ReadByQt(after), QStringLiteral("/new"));
  }

  // One setValue writes the whole file anew, as QSettings has it: comments
  // and lines it does not know gone, the sections in its own order, and it
  // says it found a format error after it wrote. It writes through a new
  // file that takes the name, so a file of two links becomes two files.
  void qtSettingsRewritesTheWholeFile() {
    const QTemporaryDir folder;
    const QString path = folder.filePath("korvane.conf");
    const QString other = folder.filePath("shared.conf");
    const QByteArray before = "; mine\n[SaveDesignAs]\nlastFolder=/old\nno setting\n[Later]\ny=3\n";
    QVERIFY(WriteFile(path, before));
    QCOMPARE(link(Name(path), Name(other)), 0);
    QCOMPARE(SetByQt(path, "/new"), QSettings::FormatError);
    QCOMPARE(Contents(path), "[Later]\ny=3\n\n[SaveDesignAs]\nlastFolder=/new\n");
    QCOMPARE(Contents(other), before);
    QCOMPARE(StatusOf(path).st_nlink, nlink_t{1});
  }

  // The file QSettings writes is root's, without the ACL of the file it
  // replaces, and its group may do what the ACL's mask let anyone named in
  // it do: here write.
  void qtSettingsTakesTheOwnerAndTheAclAway() {
    if (geteuid() != 0) QSKIP("giving a file to another user needs root");
    const QTemporaryDir folder;
    const QString path = folder.filePath("korvane.conf");
    QVERIFY(WriteFile(path, "[SaveDesignAs]\nlastFolder=/old\n"));
    QCOMPARE(chmod(Name(path), 0640), 0);
    QCOMPARE(chown(Name(path), kNobody, kNogroup), 0);
    QCOMPARE(QProcess::execute("setfacl", {"-m", "u:12345:rw", path}), 0);
    QCOMPARE(SetByQt(path, "/new"), QSettings::NoError);
    const struct stat after = StatusOf(path);
    QCOMPARE(after.st_uid, uid_t{0});
    QCOMPARE(HasAcl(path), false);
    QCOMPARE(int(after.st_mode & 0777), 0660);
  }

  // QSettings opens what it reads by name, a FIFO too, and waits there for
  // a writer: this test's open of the FIFO to write returns only once
  // QSettings has opened it to read (a Qt that left it alone would leave
  // the test waiting).
  void qtSettingsWaitsOnAFifo() {
    const QTemporaryDir folder;
    const QString path = folder.filePath("korvane.conf");
    QCOMPARE(mkfifo(Name(path), 0600), 0);
    QSettings::Status status = QSettings::NoError;
    std::thread reader(
        [&path, &status] { status = QSettings(path, QSettings::IniFormat).status(); });
    const int writer = open(Name(path), O_WRONLY | O_CLOEXEC);
    QVERIFY(writer >= 0);
    close(writer);
    reader.join();
    QCOMPARE(status, QSettings::NoError);
  }

  // Its status is AccessError for a file it cannot read and for one it
  // cannot write alike, with no reason given; and where the file may be
  // written but its folder not, it writes nothing, where the shell's >
  // and SaveUserFile write the file in place.
  void qtSettingsTellsNoReadFromWrite_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("readStatus");
    QTest::addColumn<int>("writeStatus");
    QTest::addColumn<bool>("savedInPlace");
    QTest::newRow("written but not read")
        << 0200 << 0777 << int(QSettings::AccessError) << int(QSettings::AccessError) << false;
    QTest::newRow("read but not written")
        << 0444 << 0777 << int(QSettings::NoError) << int(QSettings::AccessError) << false;
    QTest::newRow("in a folder that may not be written")
        << 0644 << 0755 << int(QSettings::NoError) << int(QSettings::AccessError) << true;
  }
  void qtSettingsTellsNoReadFromWrite() {
    QFETCH(int, mode);
    QFETCH(int, folderMode);
    QFETCH(int, readStatus);
    QFETCH(int, writeStatus);
    QFETCH(bool, savedInPlace);
    if (geteuid() != 0) QSKIP("acting as nobody needs root");
    const QTemporaryDir folder;
    const QString path = folder.filePath("korvane.conf");
    const QByteArray before = "[SaveDesignAs]\nlastFolder=/old\n";
    QVERIFY(WriteFile(path, before));
    QCOMPARE(chmod(Name(path), mode_t(mode)), 0);
    QCOMPARE(chown(Name(path), kNobody, kNogroup), 0);
    QCOMPARE(chmod(Name(folder.path()), mode_t(folderMode)), 0);
    const AsNobody nobody;
    QVERIFY(nobody.Acting());
    QCOMPARE(int(QSettings(path, QSettings::IniFormat).status()), readStatus);
    QCOMPARE(int(SetByQt(path, "/new")), writeStatus);
    if (mode == 0200) return;  // which no one may read but root
    QCOMPARE(Contents(path), before);
    QCOMPARE(SaveUserFile(path, "[SaveDesignAs]\nlastFolder=/new\n").has_value(), !savedInPlace);
  }

  void strangeLinesAreFound() {
    QCOMPARE(SettingsText("[A]\n; comment\n# comment\n\nk = v\n").FirstStrangeLine(), 0);
    QCOMPARE(SettingsText("[A]\nk=v\nno setting\n[B\n").FirstStrangeLine(), 3);
    QCOMPARE(SettingsText("[A]\n=v\n").FirstStrangeLine(), 2);
    QCOMPARE(SettingsText("[SaveDesignAs]\nother=1\n").Value(kSection, kKey), std::nullopt);
    QCOMPARE(SettingsText("[Other]\nlastFolder=/x\n").Value(kSection, kKey), std::nullopt);
  }
};

QTEST_GUILESS_MAIN(SettingsTextTest)
#include "settings_text_test.moc"
