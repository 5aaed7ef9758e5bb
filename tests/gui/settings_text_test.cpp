// The settings file's text: a value written and read exactly as QSettings
// writes and reads it, so that files of earlier versions and of Qt read
// alike; and an edit that changes the one setting's line and no other byte.
#include "gui/files/settings_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace korvane;

namespace {

constexpr QByteArrayView kSection = "SaveDesignAs";
constexpr QByteArrayView kKey = "lastFolder";

// What QSettings writes after "lastFolder=" for text.
QByteArray WrittenByQt(const QString& text) {
  const QTemporaryDir folder;
  const QString path = folder.filePath("qt.conf");
  {
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue("SaveDesignAs/lastFolder", text);
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(not written)";
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.startsWith("lastFolder=")) return line.sliced(11);
  }
  return "(no setting)";
}

QString ReadByQt(const QByteArray& text) {
  const QTemporaryDir folder;
  const QString path = folder.filePath("qt.conf");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return "(not written)";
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
    QTest::newRow("a control character before a hex digit") << QString(
        "/a\x01"
        "1f");
    QTest::newRow("not ASCII") << QString::fromUtf8("/h\u00e9/\u65e5\u672c/\U0001f600");
    QTest::newRow("an at sign first") << "@home";
    QTest::newRow("two at signs first") << "@@home";
    QTest::newRow("looks like a byte array") << "@ByteArray(x)";
    QTest::newRow("empty") << "";
  }
  void aValueIsWrittenAndReadAsQtDoes() {
    QFETCH(QString, text);
    const QByteArray written = EscapedSettingsValue(text);
    QCOMPARE(written, WrittenByQt(text));
    QCOMPARE(UnescapedSettingsValue(written), std::optional<QString>(text));
  }

  // Values written by hand, read as QSettings reads them.
  void aValueWrittenByHandIsReadAsQtReadsIt_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("blanks around") << QByteArray("   /designs   ");
    QTest::newRow("a comment after") << QByteArray("/designs ; the last one");
    QTest::newRow("quoted with blanks after") << QByteArray("\"/a b\"  ");
    QTest::newRow("octal and hex escapes") << QByteArray("/\\101\\x42c");
    QTest::newRow("an unknown escape") << QByteArray("/a\\qb");
    QTest::newRow("@String") << QByteArray("@String(/designs)");
  }
  void aValueWrittenByHandIsReadAsQtReadsIt() {
    QFETCH(QByteArray, value);
    const QString byQt = ReadByQt("[SaveDesignAs]\nlastFolder=" + value + '\n');
    QCOMPARE(UnescapedSettingsValue(value), std::optional<QString>(byQt));
  }

  // What QSettings reads as another kind of value is no folder.
  void aValueThatIsNoTextIsNone_data() {
    QTest::addColumn<QByteArray>("value");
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
