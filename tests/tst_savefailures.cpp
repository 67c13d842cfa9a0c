#include "storage/files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Saving when things go wrong: the target is always the old file or the
// complete new one, and the failure is reported.
class SaveFailuresTest : public QObject {
    Q_OBJECT

private slots:
    void failedSaveIsReportedAndKeepsTheOldFile_data();
    void failedSaveIsReportedAndKeepsTheOldFile();
    void fullFileSystemKeepsTheOldFile();
    void killedSaveLeavesOldOrNewNeverAMixture();
};

namespace {

const QByteArray kOld = QByteArray("old table\r\n").repeated(50);
const QByteArray kNew = QByteArray("new table\r\n").repeated(5000);

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeOld(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(kOld) != kOld.size())
        qFatal("cannot prepare %s", qPrintable(path));
}

enum class Hindrance { ReadOnlyFolder, FileSizeLimit };

// Saves in a child process under the hindrance; the child's exit status says
// whether a failure was reported (1) or the save claimed success (0).
int saveInChild(const QString &path, Hindrance hindrance)
{
    const pid_t child = fork();
    if (child == 0) {
        if (hindrance == Hindrance::ReadOnlyFolder) {
            // Permissions bind only a user that is not root.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(3);
        } else {
            std::signal(SIGXFSZ, SIG_IGN); // writing past the limit fails instead of killing
            const rlimit limit{1000, 1000};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        const QString failure = writeWholeFile(path, kNew);
        _exit(failure.isEmpty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

void SaveFailuresTest::failedSaveIsReportedAndKeepsTheOldFile_data()
{
    QTest::addColumn<int>("hindrance");
    QTest::newRow("read-only folder") << int(Hindrance::ReadOnlyFolder);
    QTest::newRow("no room for the new file") << int(Hindrance::FileSizeLimit);
}

void SaveFailuresTest::failedSaveIsReportedAndKeepsTheOldFile()
{
    QFETCH(int, hindrance);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.tab"));
    writeOld(path);
    if (Hindrance(hindrance) == Hindrance::ReadOnlyFolder) {
        QVERIFY(chmod(QFile::encodeName(dir.path()).constData(), 0555) == 0);
        QVERIFY(chmod(QFile::encodeName(path).constData(), 0444) == 0);
    }
    QCOMPARE(saveInChild(path, Hindrance(hindrance)), 1);
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    QCOMPARE(contents(path), kOld);
}

void SaveFailuresTest::fullFileSystemKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=16k") != 0)
        QSKIP("mounting a small file system needs privileges this run does not have");
    const QString path = dir.filePath(QStringLiteral("table.tab"));
    writeOld(path);
    const QString failure = writeWholeFile(path, kNew);
    const QByteArray after = contents(path);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).size() == 1); // nothing half-written left
    umount(mountPoint.constData());
    QVERIFY2(!failure.isEmpty(), "a save to a full disk must be reported");
    QVERIFY2(failure.contains(QStringLiteral("диск")), qPrintable(failure));
    QCOMPARE(after, kOld);
}

void SaveFailuresTest::killedSaveLeavesOldOrNewNeverAMixture()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.tab"));
    const QByteArray other = QByteArray("other table\r\n").repeated(3000);
    writeOld(path);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            for (int i = 0;; ++i)
                writeWholeFile(path, i % 2 ? kNew : other);
        }
        usleep(QRandomGenerator::global()->bounded(200, 20000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const QByteArray now = contents(path);
        QVERIFY2(now == kOld || now == kNew || now == other,
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
    }
}

QTEST_GUILESS_MAIN(SaveFailuresTest)
#include "tst_savefailures.moc"
