// Saving into a file as the shell's > would, without harming or widening what
// the name held: ACLs, extended attributes and chattr flags kept, a file of
// many gigabytes written in place in bounded memory, files the user may
// write in folders they may not, write-only files, the longest paths, names
// that change while the save runs, names squatted beforehand, full and
// read-only file systems, a disk that fills up half-way, the kernel's guard
// of sticky folders, leases, and overlays. As root, and as nobody where that
// matters; what this machine cannot give (root, a loop device, a mount, a
// kernel setting) is skipped, and then the test as a whole ends with status
// 77.
#include "gui/files/user_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <linux/fs.h>

#include "gui/files/file_opening.h"
#include "tests/gui/save_test_support.h"
#include "tests/gui/system_call_faults.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

const QByteArray kOld = "the old design\n";
// More than a page, so that it needs more room than the old text had.
const QByteArray kNew = QByteArray("the new design\n").repeated(400);

QStringList& Skipped() {
  static QStringList skipped;
  return skipped;
}

QByteArray Name(const QString& path) { return QFile::encodeName(path); }

// What a program prints; nothing when it cannot run or fails.
std::optional<QString> Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return std::nullopt;
  }
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int FlagsOf(const QString& path) {
  const int fd = open(Name(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  int flags = 0;
  if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = -1;
  if (fd >= 0) close(fd);
  return flags;
}

bool SetFlags(const QString& path, int flags) {
  const int fd = open(Name(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const bool set = fd >= 0 && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  if (fd >= 0) close(fd);
  return set;
}

// Everything the kernel keeps of a file beside its text, one item a line:
// owner, group, mode, the flags chattr sets, and each extended attribute,
// the ACL among them, with its value.
QStringList Keeping(const QString& path) {
  const struct stat status = StatusOf(path);
  QStringList kept{QStringLiteral("owner %1:%2").arg(status.st_uid).arg(status.st_gid),
                   QStringLiteral("mode %1").arg(status.st_mode & 07777, 4, 8, QChar('0')),
                   QStringLiteral("flags %1").arg(FlagsOf(path) & FS_FL_USER_MODIFIABLE, 0, 16)};
  QByteArray names(65536, '\0');
  const ssize_t listed = llistxattr(Name(path), names.data(), names.size());
  for (const QByteArray& name : names.left(std::max<ssize_t>(listed, 0)).split('\0')) {
    if (name.isEmpty()) continue;
    QByteArray value(65536, '\0');
    const ssize_t size = lgetxattr(Name(path), name, value.data(), value.size());
    kept << QString::fromLatin1(name + '=' + value.left(std::max<ssize_t>(size, 0)).toHex());
  }
  return kept;
}

// Exchanges two names over and over until it goes, as someone who may write
// the folder could while a save runs.
class NameFlipper {
 public:
  NameFlipper(const QString& one, const QString& other)
      : thread_([this, one = Name(one), other = Name(other)] {
          while (!stop_) renameat2(AT_FDCWD, one, AT_FDCWD, other, RENAME_EXCHANGE);
        }) {}
  ~NameFlipper() {
    stop_ = true;
    thread_.join();
  }
  NameFlipper(const NameFlipper&) = delete;
  NameFlipper& operator=(const NameFlipper&) = delete;

 private:
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

// A block device backed by an image file, for as long as it lives.
class LoopDevice {
 public:
  explicit LoopDevice(const QString& image) {
    if (!WriteFile(image, QByteArray(1 << 20, '\0'))) return;
    device_ = Run(QStringLiteral("losetup"), {"--find", "--show", image}).value_or("").trimmed();
  }
  ~LoopDevice() {
    if (!device_.isEmpty()) Run(QStringLiteral("losetup"), {"--detach", device_});
  }
  LoopDevice(const LoopDevice&) = delete;
  LoopDevice& operator=(const LoopDevice&) = delete;
  // The device's number; 0 when there is no device.
  dev_t Number() const { return device_.isEmpty() ? 0 : StatusOf(device_).st_rdev; }

 private:
  QString device_;
};

// A small tmpfs mounted on a folder, for as long as it lives.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const QString& folder)
      : folder_(Name(folder)),
        mounted_(mount("tmpfs", folder_, "tmpfs", 0, "size=64k,mode=0777") == 0) {}
  ~SmallFileSystem() {
    if (mounted_) umount2(folder_, MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool Mounted() const { return mounted_; }
  bool MakeReadOnly() {
    return mount(nullptr, folder_, nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
  }

 private:
  QByteArray folder_;
  bool mounted_;
};

// An overlay of an upper folder on a lower one, mounted on merged/, for as
// long as it lives; what the lower layer holds is made before it is mounted.
class Overlay {
 public:
  explicit Overlay(QString folder) : folder_(std::move(folder)) {
    for (const char* part : {"lower", "upper", "work", "merged"}) QDir().mkpath(Path(part));
  }
  ~Overlay() {
    if (mounted_) umount2(Name(Path("merged")), MNT_DETACH);
  }
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;
  QString Path(const QString& part) const { return folder_ + '/' + part; }
  bool Mount() {
    const QByteArray options = Name("lowerdir=" + Path("lower") + ",upperdir=" + Path("upper") +
                                    ",workdir=" + Path("work"));
    mounted_ = mount("overlay", Name(Path("merged")), "overlay", 0, options.constData()) == 0;
    return mounted_;
  }

 private:
  QString folder_;
  bool mounted_ = false;
};

// Another process holding a read lease on a file, as a file server holds
// one on a file a client has open. Asked to give it up (the kernel sends it
// SIGIO when the file is opened for writing), it does, or it never does.
class LeaseHolder {
 public:
  LeaseHolder(const QString& file, bool letsGo) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) Hold(Name(file), letsGo, ready[1]);
    close(ready[1]);
    char held = 0;
    holds_ = pid_ > 0 && read(ready[0], &held, 1) == 1 && held == 'y';
    close(ready[0]);
  }
  ~LeaseHolder() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  LeaseHolder(const LeaseHolder&) = delete;
  LeaseHolder& operator=(const LeaseHolder&) = delete;
  bool Holds() const { return holds_; }
  pid_t Pid() const { return pid_; }
  QString ProcessName() const {
    std::ifstream comm("/proc/" + std::to_string(pid_) + "/comm");
    std::string name;
    std::getline(comm, name);
    return QString::fromStdString(name);
  }

 private:
  // In the child: only calls that are safe after a fork.
  [[noreturn]] static void Hold(const QByteArray& file, bool letsGo, int ready) {
    sigset_t breaking;
    sigemptyset(&breaking);
    sigaddset(&breaking, SIGIO);
    pthread_sigmask(SIG_BLOCK, &breaking, nullptr);
    const int fd = open(file.constData(), O_RDONLY);
    const char held = fd >= 0 && fcntl(fd, F_SETLEASE, F_RDLCK) == 0 ? 'y' : 'n';
    if (write(ready, &held, 1) != 1 || held != 'y') _exit(1);
    int signal = 0;
    if (letsGo && sigwait(&breaking, &signal) == 0) fcntl(fd, F_SETLEASE, F_UNLCK);
    for (;;) pause();
  }

  pid_t pid_ = -1;
  bool holds_ = false;
};

// How long the kernel lets a lease holder take before it breaks the lease
// itself, in seconds.
int LeaseBreakSeconds() {
  std::ifstream setting("/proc/sys/fs/lease-break-time");
  int seconds = 45;
  setting >> seconds;
  return seconds;
}

int ProtectedRegular() {
  std::ifstream setting("/proc/sys/fs/protected_regular");
  int level = 0;
  setting >> level;
  return level;
}

// Sets an environment variable until it goes, and puts back what it was.
class Environment {
 public:
  Environment(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~Environment() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// Fills the file system of folder until it has no room left.
void FillUp(const QString& folder) {
  QFile filler(QDir(folder).filePath("filler"));
  if (!filler.open(QIODevice::WriteOnly)) return;
  const QByteArray block(4096, 'x');
  while (filler.write(block) == block.size() && filler.flush()) {
  }
}

}  // namespace

class UserFileTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    QCOMPARE(chmod(Name(root_->path()), 0755), 0);
  }
  void cleanup() { root_.reset(); }

  // An ACL, extended attributes and chattr flags are kept; the ACL's group
  // entry and mask stay as they were, so nobody gains or loses access.
  void theSavedFileKeepsWhatItHeld_data() {
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<bool>("asNobody");
    const QList<QStringList> cases{
        {"ACL"}, {"user attribute"}, {"chattr +d +A"}, {"ACL", "user attribute", "chattr +d +A"}};
    for (const QStringList& held : cases) {
      for (const bool asNobody : {false, true}) {
        const QString name = held.join(", ") + (asNobody ? ", by nobody" : "");
        QTest::newRow(qPrintable(name)) << held << asNobody;
      }
    }
    QTest::newRow("trusted attribute") << QStringList{"trusted attribute"} << false;
    // nobody may not give a security attribute to a new file: in place.
    QTest::newRow("security attribute, by nobody") << QStringList{"security attribute"} << true;
  }
  void theSavedFileKeepsWhatItHeld() {
    QFETCH(QStringList, held);
    QFETCH(bool, asNobody);
    if (asNobody && geteuid() != 0) return Skip("acting as nobody needs root");
    const QString file = Folder(asNobody) + "/design.txt";
    QVERIFY(WriteFile(file, kOld));
    if (asNobody) QCOMPARE(chown(Name(file), kNobody, kNogroup), 0);
    QCOMPARE(chmod(Name(file), 0640), 0);
    for (const QString& what : held) {
      if (!Hold(file, what)) return Skip("this process cannot give a file a " + what + " here");
    }
    const QStringList before = Keeping(file);
    std::optional<QString> failure;
    {
      const AsNobody nobody(asNobody);
      failure = SaveUserFile(file, kNew);
    }
    QVERIFY2(!failure, qPrintable(failure.value_or("")));
    QCOMPARE(Contents(file), kNew);
    QCOMPARE(Keeping(file), before);
    QCOMPARE(Entries(QFileInfo(file).path()), QStringList({"design.txt"}));
  }

  // The old text is kept aside in a file while the new one is written in
  // place, so no gigabyte of it ever goes into memory.
  void aFileOfManyGigabytesIsWrittenInPlace_data() {
    QTest::addColumn<bool>("asNobody");
    QTest::newRow("two links") << false;
    QTest::newRow("two links in a folder nobody may not write, by nobody") << true;
  }
  void aFileOfManyGigabytesIsWrittenInPlace() {
    QFETCH(bool, asNobody);
    if (asNobody && geteuid() != 0) return Skip("acting as nobody needs root");
    const QString file = root_->filePath("big");
    const QString other = root_->filePath("big2");
    QVERIFY(WriteFile(file, kOld));
    if (truncate(Name(file), off_t{30} << 30) != 0) return Skip("no file of 30 GiB here");
    QCOMPARE(link(Name(file), Name(other)), 0);
    if (asNobody) QCOMPARE(chown(Name(file), kNobody, kNogroup), 0);
    std::optional<QString> failure;
    {
      const AsNobody nobody(asNobody);
      failure = SaveUserFile(file, kNew);
    }
    QVERIFY2(!failure, qPrintable(failure.value_or("")));
    QCOMPARE(StatusOf(file).st_size, off_t(kNew.size()));
    QCOMPARE(Contents(other), kNew);
    QCOMPARE(Entries(root_->path()), QStringList({"big", "big2"}));
  }

  // Written in place, as the shell's > writes it, though it cannot be read
  // to keep its old text aside.
  void aWriteOnlyFileWithTwoLinksIsWritten() {
    if (geteuid() != 0) return Skip("acting as nobody needs root");
    const QString file = Folder(true) + "/design.txt";
    const QString other = Folder(true) + "/other.txt";
    QVERIFY(WriteFile(file, kOld));
    QCOMPARE(link(Name(file), Name(other)), 0);
    QCOMPARE(chown(Name(file), kNobody, kNogroup), 0);
    QCOMPARE(chmod(Name(file), 0200), 0);
    std::optional<QString> failure;
    {
      const AsNobody nobody;
      failure = SaveUserFile(file, kNew);
    }
    QVERIFY2(!failure, qPrintable(failure.value_or("")));
    QCOMPARE(Contents(other), kNew);
    QCOMPARE(int(StatusOf(file).st_mode & 07777), 0200);
  }

  // root's file that anyone may write, in root's folder, saved by nobody:
  // written in place, so it stays root's.
  void anotherUsersFileInTheirFolderIsWrittenInPlace() {
    if (geteuid() != 0) return Skip("acting as nobody needs root");
    const QString file = root_->filePath("design.txt");
    QVERIFY(WriteFile(file, kOld));
    QCOMPARE(chmod(Name(file), 0666), 0);
    const QStringList before = Keeping(file);
    std::optional<QString> failure;
    {
      const AsNobody nobody;
      failure = SaveUserFile(file, kNew);
    }
    QVERIFY2(!failure, qPrintable(failure.value_or("")));
    QCOMPARE(Contents(file), kNew);
    QCOMPARE(Keeping(file), before);
  }

  // The longest path the kernel takes, 4095 bytes, less a few: no temporary
  // name beside the file may make it too long.
  void aPathOfAnyValidLengthIsSaved_data() {
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("a new file") << false;
    QTest::newRow("over a file") << true;
  }
  void aPathOfAnyValidLengthIsSaved() {
    QFETCH(bool, fileThere);
    // 4087 bytes: the folders, a name of 55 to 255 bytes, then "/x".
    QString folder = root_->path();
    while (4084 - folder.size() > 255) folder += '/' + QString(200, 'd');
    folder += '/' + QString(4084 - folder.size(), 'e');
    const QString file = folder + "/x";
    QCOMPARE(Name(file).size(), 4087);
    QVERIFY(QDir().mkpath(folder));
    if (fileThere) QVERIFY(WriteFile(file, kOld));
    const std::optional<QString> failure = SaveUserFile(file, kNew);
    QVERIFY2(!failure, qPrintable(failure.value_or("")));
    QCOMPARE(Contents(file), kNew);
    QCOMPARE(Entries(folder), QStringList({"x"}));
  }

  // Another process flips the name between the file and a FIFO or a block
  // device all the while: a save either writes the file or says that the
  // name changed; the FIFO or the device is never written nor replaced, and
  // no file is ever left half-written.
  void aNameThatChangesUnderTheSaveIsLeftAsItIs_data() {
    QTest::addColumn<QString>("decoy");
    QTest::addColumn<bool>("twoLinks");
    QTest::addColumn<bool>("asNobody");
    for (const char* decoy : {"FIFO", "block device"}) {
      for (const bool twoLinks : {false, true}) {
        const QString name = QStringLiteral("%1, %2 link%3")
                                 .arg(decoy, twoLinks ? "two" : "one", twoLinks ? "s" : "");
        QTest::newRow(qPrintable(name)) << decoy << twoLinks << false;
      }
    }
    QTest::newRow("FIFO, two links, by nobody") << "FIFO" << true << true;
    QTest::newRow("FIFO, one link, by nobody") << "FIFO" << false << true;
  }
  void aNameThatChangesUnderTheSaveIsLeftAsItIs() {
    QFETCH(QString, decoy);
    QFETCH(bool, twoLinks);
    QFETCH(bool, asNobody);
    if ((asNobody || decoy == "block device") && geteuid() != 0) {
      return Skip("acting as nobody and making devices need root");
    }
    const QString folder = Folder(asNobody);
    const QString file = folder + "/design.txt";
    const QString decoyPath = folder + "/decoy";
    QVERIFY(WriteFile(file, kOld));
    if (twoLinks) QCOMPARE(link(Name(file), Name(folder + "/other.txt")), 0);
    if (asNobody) QCOMPARE(chown(Name(file), kNobody, kNogroup), 0);
    std::unique_ptr<LoopDevice> device;
    if (decoy == "FIFO") {
      QCOMPARE(mkfifo(Name(decoyPath), 0666), 0);
      QCOMPARE(chmod(Name(decoyPath), 0666), 0);
    } else {
      device = std::make_unique<LoopDevice>(root_->filePath("device.img"));
      if (device->Number() == 0 || mknod(Name(decoyPath), S_IFBLK | 0666, device->Number()) != 0) {
        return Skip("no loop device can be set up here");
      }
    }
    const ino_t decoyInode = StatusOf(decoyPath).st_ino;
    // Whatever a save wrote into the FIFO would wait here to be read.
    const int reader =
        decoy == "FIFO" ? open(Name(decoyPath), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    QStringList failures;
    {
      const AsNobody nobody(asNobody);
      const NameFlipper flipper(file, decoyPath);
      for (int save = 0; save < 300; ++save) {
        if (const std::optional<QString> failure = SaveUserFile(file, kNew)) failures << *failure;
      }
    }
    const QString refusal = "it is a " + decoy + ", not a regular file";
    for (const QString& failure : failures) {
      QVERIFY2(failure == refusal || failure.contains("while it was being saved"),
               qPrintable(failure));
    }
    int decoys = 0;
    for (const QString& entry : Entries(folder)) {
      const struct stat status = StatusOf(folder + '/' + entry);
      if (status.st_ino == decoyInode) {
        ++decoys;
      } else {
        const QByteArray text = Contents(folder + '/' + entry);
        QVERIFY2(text == kOld || text == kNew, qPrintable(entry + ": " + text.left(80)));
      }
    }
    QCOMPARE(decoys, 1);
    char byte = 0;
    if (reader >= 0) QVERIFY(read(reader, &byte, 1) <= 0);
    if (reader >= 0) close(reader);
    if (device) QVERIFY(!Contents(root_->filePath("device.img")).contains("new"));
  }

  // The temporary names of earlier versions, taken beforehand by someone
  // who may write the folder, hold nothing up.
  void squattedTemporaryNamesHoldNothingUp() {
    const QString folder = root_->path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      QVERIFY(WriteFile(QStringLiteral("%1/.korvane-%2-%3").arg(folder).arg(getpid()).arg(attempt),
                        "taken"));
    }
    for (const char* name : {"new.txt", "old.txt"}) {
      const QString file = root_->filePath(name);
      if (QByteArray(name) == "old.txt") QVERIFY(WriteFile(file, kOld));
      const std::optional<QString> failure = SaveUserFile(file, kNew);
      QVERIFY2(!failure, qPrintable(failure.value_or("")));
      QCOMPARE(Contents(file), kNew);
    }
    QCOMPARE(Entries(folder).size(), 102);
  }

  // Saying why, rather than "Operation not permitted".
  void immutableAndAppendOnlyFilesAreRefusedAndSaySo_data() {
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("reason");
    QTest::newRow("chattr +i") << int(FS_IMMUTABLE_FL) << "it is immutable (chattr +i)";
    QTest::newRow("chattr +a") << int(FS_APPEND_FL) << "it may only be appended to (chattr +a)";
  }
  void immutableAndAppendOnlyFilesAreRefusedAndSaySo() {
    QFETCH(int, flag);
    QFETCH(QString, reason);
    const QString file = root_->filePath("design.txt");
    QVERIFY(WriteFile(file, kOld));
    if (!SetFlags(file, FlagsOf(file) | flag)) return Skip("chattr needs root and ext4 here");
    const std::optional<QString> failure = SaveUserFile(file, kNew);
    SetFlags(file, FlagsOf(file) & ~flag);
    QCOMPARE(failure.value_or(""), reason);
    QCOMPARE(Contents(file), kOld);
    QCOMPARE(Entries(root_->path()), QStringList({"design.txt"}));
  }

  // On a full file system nothing is written: not half a file, not a
  // temporary one; the file there keeps its text, in every link.
  void aFullFileSystemRefusesTheSaveAndKeepsTheOldFile_data() {
    QTest::addColumn<int>("links");  // 0: a new file
    QTest::newRow("a new file") << 0;
    QTest::newRow("over a file") << 1;
    QTest::newRow("over a file of two links") << 2;
  }
  void aFullFileSystemRefusesTheSaveAndKeepsTheOldFile() {
    QFETCH(int, links);
    const QString folder = root_->filePath("small");
    QVERIFY(QDir().mkdir(folder));
    SmallFileSystem small(folder);
    if (!small.Mounted()) return Skip("mounting a file system needs root");
    const QString file = folder + "/design.txt";
    if (links > 0) QVERIFY(WriteFile(file, kOld));
    if (links > 1) QCOMPARE(link(Name(file), Name(folder + "/other.txt")), 0);
    FillUp(folder);
    const QStringList before = Entries(folder);
    const std::optional<QString> failure = SaveUserFile(file, kNew);
    QCOMPARE(failure.value_or(""), QStringLiteral("No space left on device"));
    QCOMPARE(Entries(folder), before);
    if (links > 0) QCOMPARE(Contents(file), kOld);
    if (links > 1) QCOMPARE(Contents(folder + "/other.txt"), kOld);
  }

  void aReadOnlyFileSystemRefusesTheSave_data() {
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("a new file") << false;
    QTest::newRow("over a file") << true;
  }
  void aReadOnlyFileSystemRefusesTheSave() {
    QFETCH(bool, fileThere);
    const QString folder = root_->filePath("small");
    QVERIFY(QDir().mkdir(folder));
    SmallFileSystem small(folder);
    if (!small.Mounted()) return Skip("mounting a file system needs root");
    const QString file = folder + "/design.txt";
    if (fileThere) QVERIFY(WriteFile(file, kOld));
    QVERIFY(small.MakeReadOnly());
    const std::optional<QString> failure = SaveUserFile(file, kNew);
    QCOMPARE(failure.value_or(""), QStringLiteral("Read-only file system"));
    QCOMPARE(Entries(folder), fileThere ? QStringList({"design.txt"}) : QStringList());
    if (fileThere) QCOMPARE(Contents(file), kOld);
  }

  // A disk that fills up half-way through a write in place, and that
  // another writer keeps full, so that the old text cannot be put back
  // either: it stays where the user finds it, and the message says where and
  // that the file is now incomplete.
  void aFailedPutBackLeavesTheOldTextWhereTheMessageSays_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("kept");  // relative to the case's folder
    QTest::newRow("beside the file") << "beside"
                                     << "design.txt.old";
    QTest::newRow("beside the file, its first name taken") << "taken"
                                                           << "design.txt.old-2";
    QTest::newRow("beside the file, where no unnamed file can be made") << "named"
                                                                        << "design.txt.old";
    QTest::newRow("in the temporary folder, where no link can be made beside the file")
        << "temporary"
        << "tmp/design.txt.old";
    QTest::newRow("held open, where no file can be made at all") << "held"
                                                                 << "";
  }
  void aFailedPutBackLeavesTheOldTextWhereTheMessageSays() {
    QFETCH(QString, where);
    QFETCH(QString, kept);
    const QString file = root_->filePath("design.txt");
    QVERIFY(WriteFile(file, kOld));
    // Two links: written in place.
    QCOMPARE(link(Name(file), Name(root_->filePath("other.txt"))), 0);
    QVERIFY(QDir().mkdir(root_->filePath("tmp")));
    if (where == "taken") QVERIFY(WriteFile(file + ".old", "taken"));
    const Environment temporary("TMPDIR", Name(root_->filePath(where == "held" ? "none" : "tmp")));
    std::optional<QString> failure;
    {
      SystemCallFaults faults;
      faults.FailWritesTo(StatusOf(file).st_ino);
      if (where == "temporary" || where == "held") faults.FailLinks(ENOSPC);
      if (where == "named") faults.FailUnnamedFiles();
      failure = SaveUserFile(file, kNew);
    }
    const QString start = QStringLiteral(
        "No space left on device; the old text could not be put back (No space left on device), "
        "so the file is now incomplete: ");
    QString keptPath = root_->filePath(kept);
    if (where == "held") {
      const QRegularExpression held(
          "^its old text can be copied from (/proc/[0-9]+/fd/[0-9]+) "
          "until the program ends$");
      const QRegularExpressionMatch match = held.match(failure.value_or("").mid(start.size()));
      QVERIFY2(match.hasMatch(), qPrintable(failure.value_or("saved")));
      keptPath = match.captured(1);
    } else {
      QCOMPARE(failure.value_or("saved"), start + "its old text is in " + keptPath);
      QCOMPARE(int(StatusOf(keptPath).st_mode & 07777), 0600);
    }
    QCOMPARE(Contents(keptPath), kOld);
    QVERIFY(Contents(file) != kOld && Contents(file) != kNew);
    QVERIFY(!Entries(root_->path()).join(' ').contains(".korvane-"));
  }

  // A write in place where no unnamed file can be made keeps the old text in
  // a hidden one, which goes once the save is done.
  void theOldTextKeptInAHiddenFileGoesOnceSaved() {
    const QString file = root_->filePath("design.txt");
    QVERIFY(WriteFile(file, kOld));
    QCOMPARE(link(Name(file), Name(root_->filePath("other.txt"))), 0);
    std::optional<QString> failure;
    {
      SystemCallFaults faults;
      faults.FailUnnamedFiles();
      failure = SaveUserFile(file, kNew);
    }
    QVERIFY2(!failure, qPrintable(failure.value_or("")));
    QCOMPARE(Contents(root_->filePath("other.txt")), kNew);
    QCOMPARE(Entries(root_->path()), QStringList({"design.txt", "other.txt"}));
  }

  // A second program exchanges the name with a FIFO while the save runs.
  // Once: the FIFO gets its name back and the new file goes. Twice, so that
  // giving the name back gives the old file the temporary name: nothing is
  // removed, and the message says where the old file is.
  void aNameChangedWhileItIsSavedLosesNothing_data() {
    QTest::addColumn<bool>("twice");
    QTest::newRow("changed once") << false;
    QTest::newRow("changed twice") << true;
  }
  void aNameChangedWhileItIsSavedLosesNothing() {
    QFETCH(bool, twice);
    const QString file = root_->filePath("design.txt");
    const QString fifo = root_->filePath("fifo");
    QVERIFY(WriteFile(file, kOld));
    QCOMPARE(mkfifo(Name(fifo), 0600), 0);
    const QByteArray one = Name(file);
    const QByteArray other = Name(fifo);
    std::optional<QString> failure;
    {
      SystemCallFaults faults;
      faults.BeforeExchange(1, [&] {
        ExchangeNames(one, other);
        if (twice) faults.BeforeExchange(1, [&] { ExchangeNames(one, other); });
      });
      failure = SaveUserFile(file, kNew);
    }
    QVERIFY(S_ISFIFO(StatusOf(file).st_mode));
    if (!twice) {
      QCOMPARE(failure.value_or("saved"),
               QStringLiteral("it became a FIFO while it was being saved, and was left as it is"));
      QCOMPARE(Entries(root_->path()), QStringList({"design.txt", "fifo"}));
      QCOMPARE(Contents(fifo), kOld);
      return;
    }
    const QRegularExpression twiceChanged(
        "^its name changed twice while it was being saved, and nothing was removed: the old file "
        "is now named (\\.korvane-[a-z0-9]+) beside it$");
    const QRegularExpressionMatch match = twiceChanged.match(failure.value_or("saved"));
    QVERIFY2(match.hasMatch(), qPrintable(failure.value_or("saved")));
    QCOMPARE(Contents(root_->filePath(match.captured(1))), kOld);
    QCOMPARE(Contents(fifo), kNew);
    QCOMPARE(Entries(root_->path()).size(), 3);
  }

  // With fs.protected_regular set, the kernel refuses the shell's > (an
  // open with O_CREAT) another user's file in a sticky folder that others
  // may write, root too; a save is refused exactly where the shell is.
  void theKernelsGuardOfStickyFoldersHolds_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileOwner");
    QTest::addColumn<bool>("byNobody");
    QTest::newRow("another's file where anyone may write, sticky, by nobody")
        << 01777 << 12345 << true;
    QTest::newRow("another's file where anyone may write, sticky, by root")
        << 01777 << 12345 << false;
    QTest::newRow("one's own file there") << 01777 << int(kNobody) << true;
    QTest::newRow("the folder owner's file there") << 01777 << 0 << true;
    QTest::newRow("another's file where the group may write, sticky") << 01770 << 12345 << true;
    QTest::newRow("another's file where anyone may write, not sticky") << 0777 << 12345 << true;
  }
  void theKernelsGuardOfStickyFoldersHolds() {
    QFETCH(int, folderMode);
    QFETCH(int, fileOwner);
    QFETCH(bool, byNobody);
    if (geteuid() != 0) return Skip("acting as nobody and giving files away need root");
    const QString folder = root_->filePath("shared");
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(chown(Name(folder), 0, kNogroup), 0);
    QCOMPARE(chmod(Name(folder), mode_t(folderMode)), 0);
    const QString file = folder + "/design.txt";
    QVERIFY(WriteFile(file, kOld));
    QCOMPARE(chown(Name(file), uid_t(fileOwner), gid_t(fileOwner)), 0);
    QCOMPARE(chmod(Name(file), 0666), 0);
    bool shellRefuses = false;
    std::optional<QString> failure;
    {
      const AsNobody nobody(byNobody);
      // As the shell's >> opens a file: it keeps what the file holds.
      const int shell = open(Name(file), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
      shellRefuses = shell < 0 && errno == EACCES;
      if (shell >= 0) close(shell);
      failure = SaveUserFile(file, kNew);
    }
    QCOMPARE(failure.value_or("saved"), shellRefuses ? "Permission denied" : "saved");
    QCOMPARE(Contents(file), shellRefuses ? kOld : kNew);
    if (ProtectedRegular() == 0) {
      return Skip("fs.protected_regular is 0 here: the kernel guards no sticky folder");
    }
  }

  // The shell's > waits until the holder of a lease lets the file go; a
  // save does too, for a while, and then names the holder.
  void aFileUnderALeaseIsWrittenOnceTheHolderLetsItGo_data() {
    QTest::addColumn<bool>("letsGo");
    QTest::newRow("the holder lets it go") << true;
    QTest::newRow("the holder keeps it") << false;
  }
  void aFileUnderALeaseIsWrittenOnceTheHolderLetsItGo() {
    QFETCH(bool, letsGo);
    if (!letsGo && LeaseBreakSeconds() <= kLongestLeaseWait.count()) {
      return Skip("the kernel breaks leases itself before a save stops waiting");
    }
    const QString file = root_->filePath("design.txt");
    QVERIFY(WriteFile(file, kOld));
    const LeaseHolder holder(file, letsGo);
    if (!holder.Holds()) return Skip("no lease can be taken on a file here");
    const std::optional<QString> failure = SaveUserFile(file, kNew);
    if (letsGo) {
      QVERIFY2(!failure, qPrintable(failure.value_or("")));
      QCOMPARE(Contents(file), kNew);
      return;
    }
    QCOMPARE(failure.value_or("saved"),
             QStringLiteral("%1 (process %2) holds a lease on it and did not give it up within %3 "
                            "seconds, so nothing was written")
                 .arg(holder.ProcessName())
                 .arg(holder.Pid())
                 .arg(kLongestLeaseWait.count()));
    QCOMPARE(Contents(file), kOld);
  }

  // The first open for writing copies a file of an overlay's lower layer up
  // to a new inode, and its two links there become two files, as the shell's
  // > leaves them: the first save writes it all the same.
  void aLowerLayersFileIsSavedTheFirstTime_data() {
    QTest::addColumn<int>("links");
    QTest::newRow("one link") << 1;
    QTest::newRow("two links") << 2;
  }
  void aLowerLayersFileIsSavedTheFirstTime() {
    QFETCH(int, links);
    Overlay overlay(root_->path());
    QVERIFY(WriteFile(overlay.Path("lower/design.txt"), kOld));
    if (links == 2) {
      QCOMPARE(link(Name(overlay.Path("lower/design.txt")), Name(overlay.Path("lower/other.txt"))),
               0);
    }
    if (!overlay.Mount()) return Skip("mounting an overlay needs root and overlayfs");
    const QString file = overlay.Path("merged/design.txt");
    const std::optional<QString> failure = SaveUserFile(file, kNew);
    QVERIFY2(!failure, qPrintable(failure.value_or("")));
    QCOMPARE(Contents(file), kNew);
    QCOMPARE(Entries(overlay.Path("merged")).size(), links);
  }

  // A name another file takes on an overlay before the file is held is
  // still seen to be another file.
  void aNameSwappedOnAnOverlayIsLeftAsItIs() {
    Overlay overlay(root_->path());
    QVERIFY(WriteFile(overlay.Path("lower/design.txt"), kOld));
    QCOMPARE(link(Name(overlay.Path("lower/design.txt")), Name(overlay.Path("lower/other.txt"))),
             0);
    if (!overlay.Mount()) return Skip("mounting an overlay needs root and overlayfs");
    const QString file = overlay.Path("merged/design.txt");
    const QString decoy = overlay.Path("merged/decoy.txt");
    QVERIFY(WriteFile(decoy, "the decoy\n"));
    std::optional<QString> failure;
    {
      SystemCallFaults faults;
      faults.BeforeHoldingAName([&] { ExchangeNames(Name(file), Name(decoy)); });
      failure = SaveUserFile(file, kNew);
    }
    QCOMPARE(failure.value_or("saved"),
             QStringLiteral("it became another file while it was being saved, and was left as it "
                            "is"));
    QCOMPARE(Contents(file), QByteArray("the decoy\n"));
    QCOMPARE(Contents(decoy), kOld);
  }

  // trusted.* attributes are root's alone to see: another user's save
  // cannot tell that a file has them, replaces it whole all the same and
  // does not keep them, as README.md says; root's save keeps them (above).
  void attributesOnlyRootSeesAreNotKeptByAnotherUsersSave() {
    if (geteuid() != 0) return Skip("acting as nobody needs root");
    const QString file = Folder(true) + "/design.txt";
    QVERIFY(WriteFile(file, kOld));
    QCOMPARE(chown(Name(file), kNobody, kNogroup), 0);
    if (!Hold(file, "trusted attribute") || !Hold(file, "user attribute")) {
      return Skip("this process cannot give a file extended attributes here");
    }
    const ino_t before = StatusOf(file).st_ino;
    std::optional<QString> failure;
    {
      const AsNobody nobody;
      failure = SaveUserFile(file, kNew);
    }
    QVERIFY2(!failure, qPrintable(failure.value_or("")));
    QCOMPARE(Contents(file), kNew);
    QVERIFY(StatusOf(file).st_ino != before);
    QVERIFY(lgetxattr(Name(file), "user.origin", nullptr, 0) > 0);
    QVERIFY(lgetxattr(Name(file), "trusted.origin", nullptr, 0) < 0);
  }

  // What a save would meet is told from statuses alone: nothing is opened.
  void whatASaveWouldMeetIsToldWithoutOpeningIt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byNobody");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("a FIFO") << "fifo" << false << "it is a FIFO, not a regular file" << false;
    QTest::newRow("a link to a FIFO")
        << "fifo-link" << false << "it is a FIFO, not a regular file" << false;
    QTest::newRow("a folder") << "folder" << false << "it is a directory, not a regular file"
                              << false;
    QTest::newRow("a regular file") << "file" << false << "" << true;
    QTest::newRow("nothing") << "missing" << false << "" << false;
    QTest::newRow("a link that leads nowhere") << "dangling" << false << "" << false;
    QTest::newRow("in a folder that is not there")
        << "none/file" << false << "No such file or directory" << false;
    QTest::newRow("a file nobody may not write") << "file" << true << "Permission denied" << false;
    QTest::newRow("nothing, in a folder nobody may not write")
        << "missing" << true << "Permission denied" << false;
  }
  void whatASaveWouldMeetIsToldWithoutOpeningIt() {
    QFETCH(QString, name);
    QFETCH(bool, byNobody);
    QFETCH(QString, refusal);
    QFETCH(bool, replaces);
    if (byNobody && geteuid() != 0) return Skip("acting as nobody needs root");
    QCOMPARE(mkfifo(Name(root_->filePath("fifo")), 0600), 0);
    QVERIFY(QFile::link(root_->filePath("fifo"), root_->filePath("fifo-link")));
    QVERIFY(QDir().mkdir(root_->filePath("folder")));
    QVERIFY(WriteFile(root_->filePath("file"), kOld));
    QVERIFY(QFile::link(root_->filePath("missing"), root_->filePath("dangling")));
    SaveOutlook outlook;
    {
      const AsNobody nobody(byNobody);
      outlook = LookBeforeSaving(root_->filePath(name));
    }
    QCOMPARE(outlook.refusal.value_or(""), refusal);
    QCOMPARE(outlook.replaces, replaces);
    QVERIFY(!QFile::exists(root_->filePath("missing")));
  }

 private:
  static void Skip(const QString& reason) {
    Skipped() << QStringLiteral("%1(%2): %3")
                     .arg(QTest::currentTestFunction(), QTest::currentDataTag(), reason);
    QSKIP(qPrintable(reason));
  }

  // A folder for the files of a case: nobody's own for nobody's cases, else
  // that of the test's user.
  QString Folder(bool nobodys) {
    QString folder = root_->filePath(nobodys ? "nobodys" : "roots");
    if (!QDir().mkpath(folder)) return {};
    if (nobodys && chown(Name(folder), kNobody, kNogroup) != 0) return {};
    return folder;
  }

  // Gives file one of the things a save must keep.
  static bool Hold(const QString& file, const QString& what) {
    const QByteArray name = Name(file);
    if (what == "ACL") return Run("setfacl", {"-m", "u:12345:rw,g:12345:r", file}).has_value();
    if (what == "user attribute") return setxattr(name, "user.origin", "bench 3", 7, 0) == 0;
    if (what == "trusted attribute") return setxattr(name, "trusted.origin", "bench 3", 7, 0) == 0;
    if (what == "security attribute") {
      return setxattr(name, "security.origin", "bench 3", 7, 0) == 0;
    }
    if (what == "chattr +d +A") return SetFlags(file, FlagsOf(file) | FS_NODUMP_FL | FS_NOATIME_FL);
    return false;
  }

  std::unique_ptr<QTemporaryDir> root_;
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  UserFileTest test;
  const int failures = QTest::qExec(&test, argc, argv);
  if (failures != 0 || Skipped().isEmpty()) return failures;
  std::fprintf(stderr, "skipped, as this machine cannot give what they need:\n%s\n",
               qPrintable(Skipped().join('\n')));
  return 77;
}

#include "user_file_test.moc"
