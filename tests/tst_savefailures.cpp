#include "golden.h"
#include "smalldisk.h"
#include "storage/files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Saving when things go wrong, with files of the sizes people save: the
// target is always the old file or the complete new one, nothing is left
// beside it, and the failure is reported with its reason.
class SaveFailuresTest : public QObject {
    Q_OBJECT

private slots:
    void failedSaveKeepsTheOldFileAndSaysWhy_data();
    void failedSaveKeepsTheOldFileAndSaysWhy();
    void killedSaveLeavesOldOrNewNeverAMixture();
    void failedSaveOfANewFileSaysWhy_data();
    void failedSaveOfANewFileSaysWhy();
    void failedOpenSaysWhy_data();
    void failedOpenSaysWhy();
};

namespace {

const QByteArray kOld = QByteArray("old table\r\n").repeated(10);

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot prepare %s", qPrintable(path));
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

enum class Hindrance {
    FullDisk,
    FileSizeLimit,
    ReadOnlyFolder,
    ReadOnlyFile,
    ReadOnlyDisk,
    SharedFolder,
};

// Runs `work` in a child process, as a user other than root when
// `asAnotherUser` (root may read and write anything), and returns the message
// it gives back, "" for success.
QString inChild(bool asAnotherUser, const std::function<QString()> &work)
{
    int channel[2];
    if (pipe(channel) != 0)
        qFatal("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (asAnotherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        const QByteArray message = work().toUtf8();
        _exit(write(channel[1], message.constData(), message.size()) == message.size() ? 0 : 4);
    }
    close(channel[1]);
    QByteArray message;
    char chunk[512];
    for (ssize_t got; (got = read(channel[0], chunk, sizeof chunk)) > 0;)
        message.append(chunk, got);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("<the child process ended abnormally>");
    return QString::fromUtf8(message);
}

} // namespace

void SaveFailuresTest::failedSaveKeepsTheOldFileAndSaysWhy_data()
{
    QTest::addColumn<int>("hindrance");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const struct {
        const char *name;
        QByteArray bytes;
    } payloads[] = {
        {"the 109-byte example table", golden(QStringLiteral("three_teams.tab"))},
        {"a twenty-team table", golden(QStringLiteral("twenty_teams.tab"))},
        {"a small text table", golden(QStringLiteral("three_teams.txt"))},
        {"a twenty-team text table", golden(QStringLiteral("twenty_teams.txt"))},
        {"55 KB, more than any buffer", QByteArray("new table\r\n").repeated(5000)},
    };
    const struct {
        const char *name;
        Hindrance hindrance;
        const char16_t *reason;
    } hindrances[] = {
        {"full disk", Hindrance::FullDisk, u"не хватает места"},
        {"file-size limit of 50 bytes", Hindrance::FileSizeLimit, u"больше, чем системе"},
        {"read-only folder", Hindrance::ReadOnlyFolder, u"Нет права создавать файлы"},
        {"read-only file", Hindrance::ReadOnlyFile, u"Нет права изменять этот файл"},
        {"read-only disk", Hindrance::ReadOnlyDisk, u"только для чтения"},
        {"another's file in a shared folder", Hindrance::SharedFolder,
         u"Нет права заменять этот файл"},
    };
    for (const auto &hindrance : hindrances) {
        for (const auto &payload : payloads) {
            QTest::addRow("%s, %s", hindrance.name, payload.name)
                << int(hindrance.hindrance) << payload.bytes
                << QString::fromUtf16(hindrance.reason);
        }
    }
}

void SaveFailuresTest::failedSaveKeepsTheOldFileAndSaysWhy()
{
    QFETCH(int, hindrance);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    const QString path = dir.filePath(QStringLiteral("table.tab"));
    const Hindrance kind = Hindrance(hindrance);

    const bool onSmallDisk = kind == Hindrance::FullDisk || kind == Hindrance::ReadOnlyDisk;
    if (onSmallDisk && !mountSmallDisk(folder))
        QSKIP("mounting a small disk needs privileges this run does not have");
    writeFile(path, kOld);
    if (kind == Hindrance::FullDisk)
        fillDisk(folder);
    if (kind == Hindrance::ReadOnlyDisk)
        QVERIFY(mountSmallDisk(folder, MS_REMOUNT | MS_RDONLY));
    if (kind == Hindrance::ReadOnlyFolder) {
        QVERIFY(chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        QVERIFY(chmod(QFile::encodeName(path).constData(), 0666) == 0); // the folder alone stops it
    }
    if (kind == Hindrance::SharedFolder) {
        // Anyone may write in it and into the file, but only its owner may replace it.
        QVERIFY(chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        QVERIFY(chmod(QFile::encodeName(path).constData(), 0666) == 0);
    }
    if (kind == Hindrance::ReadOnlyFile) {
        QVERIFY(chmod(QFile::encodeName(folder).constData(), 0777) == 0);
        QVERIFY(chmod(QFile::encodeName(path).constData(), 0444) == 0);
    }
    const QStringList before = entries(folder);

    const bool asAnotherUser = kind == Hindrance::ReadOnlyFolder ||
                               kind == Hindrance::ReadOnlyFile || kind == Hindrance::SharedFolder;
    const QString message = inChild(asAnotherUser, [&] {
        if (kind == Hindrance::FileSizeLimit) {
            const rlimit limit{50, 50};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        const Outcome<void> written = writeWholeFile(path, bytes);
        return written.ok() ? QString() : written.message();
    });

    const QByteArray after = contents(path);
    const QStringList left = entries(folder);
    if (onSmallDisk)
        unmountSmallDisk(folder);
    chmod(QFile::encodeName(folder).constData(), 0755);
    QVERIFY2(!message.isEmpty(), "the failed save was reported as a success");
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Прежний файл остался как был.")),
             qPrintable(message));
    QCOMPARE(after, kOld);
    QCOMPARE(left, before);
}

void SaveFailuresTest::killedSaveLeavesOldOrNewNeverAMixture()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.tab"));
    const QByteArray one = QByteArray("new table\r\n").repeated(5000);
    const QByteArray other = QByteArray("other table\r\n").repeated(3000);
    writeFile(path, kOld);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            for (int i = 0;; ++i)
                writeWholeFile(path, i % 2 ? one : other);
        }
        usleep(QRandomGenerator::global()->bounded(200, 20000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const QByteArray now = contents(path);
        QVERIFY2(now == kOld || now == one || now == other,
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
    }
}

void SaveFailuresTest::failedSaveOfANewFileSaysWhy_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a name longer than the system allows")
        << QDir::temp().filePath(QString(300, QLatin1Char('x'))) << "Имя файла длиннее";
    QTest::newRow("a folder where no file can be made") << "/proc/x.txt"
                                                        << "нельзя создавать файлы";
    QTest::newRow("a folder that does not exist") << "/nowhere/x.tab"
                                                  << "Папки «/nowhere» не существует";
}

void SaveFailuresTest::failedSaveOfANewFileSaysWhy()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const Outcome<void> written = writeWholeFile(path, golden(QStringLiteral("three_teams.tab")));
    QVERIFY(!written.ok());
    QVERIFY2(written.message().contains(reason), qPrintable(written.message()));
    QVERIFY2(!written.message().contains(QStringLiteral("Прежний файл")),
             qPrintable(written.message()));
}

void SaveFailuresTest::failedOpenSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a missing file") << "none.tab"
                                    << "Такой файл не найден.";
    QTest::newRow("a file nobody may read") << "secret.tab"
                                            << "Нет права читать этот файл.";
    QTest::newRow("a name longer than the system allows")
        << QString(300, QLatin1Char('x')) << "Имя файла длиннее";
    QTest::newRow("a named pipe") << "pipe.tab"
                                  << "не обычный файл";
    QTest::newRow("a folder") << "folder"
                              << "это папка";
}

void SaveFailuresTest::failedOpenSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("secret.tab")), kOld);
    QVERIFY(chmod(QFile::encodeName(dir.filePath(QStringLiteral("secret.tab"))).constData(), 0) ==
            0);
    QVERIFY(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.tab"))).constData(), 0644) ==
            0);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);

    const QString message = inChild(true, [&] {
        const Outcome<QByteArray> read = readWholeFile(dir.filePath(name), 1 << 20);
        return read.ok() ? QString() : read.message();
    });
    QVERIFY2(message.contains(reason), qPrintable(message));
}

QTEST_GUILESS_MAIN(SaveFailuresTest)
#include "tst_savefailures.moc"
