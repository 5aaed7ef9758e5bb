// The one reader of files: a regular file read whole, through links, up to
// the size the caller allows and no further, whatever the file's status
// says; anything else refused as what it is; a read error in the C
// library's words; a missing file told apart.
#include "gui/files/file_reader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include "gui/files/file_place.h"
#include "tests/gui/save_test_support.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// The system calls below take the path as bytes, so it is encoded the way Qt encodes file names.
QByteArray Name(const QString& path) { return QFile::encodeName(path); }

}  // namespace

// Qt Test runs init and cleanup around each data row, so each row gets its own empty folder. That
// is why Make can give nearly every kind of object the same name, "file", without one row meeting
// another's leftovers.
class FileReaderTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
  }
  void cleanup() { scratch_.reset(); }

  void aFileIsReadOrRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qsizetype>("most");
    QTest::addColumn<QByteArray>("bytes");  // read; null where refused
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("missing");
    // A null array marks a refusal, but QByteArray compares null and empty as equal, so it is the
    // problem column that tells an empty file from a refused one.
    const QByteArray none;
    // These 35 bytes must match the text that Make writes. A limit of 35 lets the file through,
    // and a limit of 34 refuses it with "larger than 34 bytes".
    const QByteArray text = "[SaveDesignAs]\nlastFolder=/designs\n";
    QTest::newRow("a file") << "file" << qsizetype{1024} << text << "" << false;
    QTest::newRow("an empty file") << "empty" << qsizetype{1024} << QByteArray("") << "" << false;
    QTest::newRow("as large as allowed") << "file" << text.size() << text << "" << false;
    QTest::newRow("a byte larger")
        << "file" << text.size() - 1 << none
        << QString("it is larger than %1 bytes").arg(text.size() - 1) << false;
    QTest::newRow("100 MB") << "100 MB" << qsizetype{64} * 1024 << none
                            << "it is larger than 64 KiB" << false;
    QTest::newRow("100 MB, 16 MiB allowed")
        << "100 MB" << qsizetype{16} * 1024 * 1024 << none << "it is larger than 16 MiB" << false;
    QTest::newRow("through a link") << "link" << qsizetype{1024} << text << "" << false;
    QTest::newRow("nothing") << "nothing" << qsizetype{1024} << none << "No such file or directory"
                             << true;
    QTest::newRow("a link to nothing")
        << "dangling link" << qsizetype{1024} << none << "No such file or directory" << true;
    QTest::newRow("in a file, as if a folder")
        << "under a file" << qsizetype{1024} << none << "Not a directory" << false;
    // A plain blocking open of a FIFO for reading waits for a writer, and none ever comes here, so
    // a reader that blocked would hang on this row.
    QTest::newRow("a FIFO") << "FIFO" << qsizetype{1024} << none
                            << "it is a FIFO, not a regular file" << false;
    QTest::newRow("a directory") << "directory" << qsizetype{1024} << none
                                 << "it is a directory, not a regular file" << false;
    QTest::newRow("a device") << "/dev/null" << qsizetype{1024} << none
                              << "it is a character device, not a regular file" << false;
    // Its status says 0 bytes, and it holds more than 100.
    QTest::newRow("larger than its status says")
        << "/proc/self/status" << qsizetype{100} << none << "it is larger than 100 bytes" << false;
    // Nothing is mapped at its start, so reading there fails.
    QTest::newRow("a read error") << "/proc/self/mem" << qsizetype{1024} << none
                                  << "Input/output error" << false;
    QTest::newRow("unreadable, by nobody")
        << "unreadable" << qsizetype{1024} << none << "Permission denied" << false;
  }
  void aFileIsReadOrRefused() {
    QFETCH(QString, kind);
    QFETCH(qsizetype, most);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    QFETCH(bool, missing);
    // Only root can take on another user's identity, and root itself would normally be let past
    // the file's mode.
    if (kind == "unreadable" && geteuid() != 0) QSKIP("acting as nobody needs root");
    // A kind that starts with a slash is a path the system already provides; any other kind is
    // built by Make, which returns an empty string when a step fails.
    const QString path = kind.startsWith('/') ? kind : Make(kind);
    QVERIFY(!path.isEmpty());
    FileRead read;
    {
      // The guard is given true only for the unreadable row, and its scope closes straight after
      // the read, so the comparisons run outside it.
      const AsNobody nobody(kind == "unreadable");
      read = ReadRegularFile(path, most);
    }
    QCOMPARE(read.bytes, bytes.isNull() ? QByteArray() : bytes);
    QCOMPARE(read.problem, problem.isEmpty() ? std::nullopt : std::optional<QString>(problem));
    QCOMPARE(read.missing, missing);
  }

  // A file whose status says 0 bytes, as those of /proc do, is read whole.
  void aFileWithoutSizeIsReadWhole() {
    const FileRead status = ReadRegularFile("/proc/self/status", qsizetype{64} * 1024);
    QCOMPARE(status.problem, std::nullopt);
    QVERIFY(status.bytes.startsWith("Name:"));
    // The closing newline shows that the read went on to the end of the last line.
    QVERIFY(status.bytes.endsWith('\n'));
  }

  // An open file is read from its start, wherever its offset stands; what
  // is not a regular file is refused.
  void anOpenFileIsReadFromItsStart() {
    const Descriptor memory(memfd_create("file-reader-test", MFD_CLOEXEC));
    QVERIFY(memory.IsOpen());
    const QByteArray text = QByteArray("a printout\n").repeated(10000);
    // Writing the 110000 bytes leaves the offset at the end of the file, so a read that began at
    // the current offset would find nothing.
    QCOMPARE(write(memory.Get(), text.constData(), std::size_t(text.size())), ssize_t(text.size()));
    const FileRead whole = ReadOpenedFile(memory.Get(), text.size());
    QCOMPARE(whole.problem, std::nullopt);
    QCOMPARE(whole.bytes, text);
    QCOMPARE(ReadOpenedFile(memory.Get(), text.size() - 1).problem,
             QString("it is larger than %1 bytes").arg(text.size() - 1));
    int pipeEnds[2] = {-1, -1};
    QCOMPARE(pipe2(pipeEnds, O_CLOEXEC), 0);
    const Descriptor readEnd(pipeEnds[0]);
    const Descriptor writeEnd(pipeEnds[1]);
    // The pipe is empty and its write end is still open, so a blocking read would wait forever;
    // the refusal has to come before any read.
    QCOMPARE(ReadOpenedFile(readEnd.Get(), 1024).problem,
             QString("it is a FIFO, not a regular file"));
  }

 private:
  // Makes a file system object of this kind in the scratch folder.
  QString Make(const QString& kind) const {
    const QString path = scratch_->filePath("file");
    const QByteArray text = "[SaveDesignAs]\nlastFolder=/designs\n";
    // Each alternative pairs a kind with its steps, and a failed step or unknown kind leaves this
    // false. Truncating to 100000000 bytes lengthens the file without writing that data. Link
    // targets are relative, so they resolve inside the scratch folder, and the dangling link's
    // target is never created. For the unreadable file the folder is opened to other users, so
    // that the file's own mode 0 is what denies access.
    const bool made =
        (kind == "file" && WriteFile(path, text)) || (kind == "empty" && WriteFile(path, {})) ||
        (kind == "100 MB" && WriteFile(path, text) &&
         truncate(Name(path), off_t{100} * 1000 * 1000) == 0) ||
        (kind == "link" && WriteFile(scratch_->filePath("target"), text) &&
         symlink("target", Name(path)) == 0) ||
        kind == "nothing" || (kind == "dangling link" && symlink("target", Name(path)) == 0) ||
        (kind == "FIFO" && mkfifo(Name(path), 0600) == 0) ||
        (kind == "directory" && mkdir(Name(path), 0700) == 0) ||
        (kind == "unreadable" && WriteFile(path, text) && chmod(Name(path), 0) == 0 &&
         chmod(Name(scratch_->path()), 0755) == 0);
    // The path returned treats a regular file as a folder, which the system reports as "Not a
    // directory" and not as a missing file.
    if (kind == "under a file") return WriteFile(path, text) ? path + "/file" : QString();
    return made ? path : QString();
  }

  std::unique_ptr<QTemporaryDir> scratch_;
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(FileReaderTest)
#include "file_reader_test.moc"
