#include "storage/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString kOldFileKept = QStringLiteral("Прежний файл остался как был.");

QString noName()
{
    return QStringLiteral("Не указано имя файла.");
}

QString isAFolder(const QString &path)
{
    return QStringLiteral("«%1» — это папка, а не файл.").arg(path);
}

QString notARegularFile(const QString &path)
{
    return QStringLiteral("«%1» — не обычный файл, а канал, устройство или сокет; "
                          "программа с такими не работает.")
        .arg(path);
}

// The system's reason for a failed save, in the user's words.
QString saveReason(int error, const QFileInfo &target)
{
    const QString folder = target.absolutePath();
    switch (error) {
    case EACCES:
    case EPERM:
        if (target.exists() && !target.isWritable())
            return QStringLiteral("Нет права изменять этот файл.");
        return QStringLiteral("Нет права создавать файлы в папке «%1».").arg(folder);
    case EROFS:
        return QStringLiteral("Диск с папкой «%1» открыт только для чтения.").arg(folder);
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("На диске не хватает места.");
    case EFBIG:
        return QStringLiteral("Файл вышел бы больше, чем системе разрешено записывать.");
    case ENAMETOOLONG:
        return QStringLiteral("Имя файла длиннее, чем позволяет система.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("В папке «%1» нельзя создавать файлы.").arg(folder);
    case EIO:
        return QStringLiteral("Диск сообщил об ошибке записи.");
    default:
        return QStringLiteral("Система не дала записать файл (код ошибки %1).").arg(error);
    }
}

QString readReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Такой файл не найден.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Нет права читать этот файл.");
    case ENAMETOOLONG:
        return QStringLiteral("Имя файла длиннее, чем позволяет система.");
    case EIO:
        return QStringLiteral("Диск сообщил об ошибке чтения.");
    default:
        return QStringLiteral("Система не дала прочитать файл (код ошибки %1).").arg(error);
    }
}

// Why the new file could not be created beside the old one. Qt leaves the
// system's error code in errno when QSaveFile::open fails, but the plain
// cases are told from the folder itself, which never depends on that.
int creationError(const QFileInfo &target, int reportedError)
{
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    struct statvfs volume {};
    if (statvfs(folder.constData(), &volume) == 0 && (volume.f_flag & ST_RDONLY))
        return EROFS;
    if (target.exists() && access(QFile::encodeName(target.absoluteFilePath()), W_OK) != 0)
        return EACCES;
    if (access(folder.constData(), W_OK) != 0)
        return EACCES;
    return reportedError;
}

// In a folder with the sticky bit (/tmp, shared folders) only the owner of a
// file, or of the folder, may put another file in its place.
bool mayNotReplace(const QFileInfo &target)
{
    struct stat folder {};
    struct stat file {};
    if (!target.exists() || geteuid() == 0 ||
        ::stat(QFile::encodeName(target.absolutePath()).constData(), &folder) != 0 ||
        ::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &file) != 0)
        return false;
    return (folder.st_mode & S_ISVTX) && file.st_uid != geteuid() && folder.st_uid != geteuid();
}

// Writes every byte to the open descriptor and flushes it to the disk.
// Returns 0, or the system's error code.
int writeAll(int descriptor, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(descriptor, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        done += written;
    }
    return ::fsync(descriptor) == 0 ? 0 : errno;
}

// A write past the file-size limit of the process must fail like any other
// write, not end the program with the table on screen.
void ignoreFileSizeSignal()
{
    static const bool ignored = (std::signal(SIGXFSZ, SIG_IGN), true);
    Q_UNUSED(ignored);
}

} // namespace

Outcome<void> writeWholeFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return Outcome<void>::refusal(noName());
    const QFileInfo target(path);
    if (target.isDir())
        return Outcome<void>::refusal(isAFolder(path));
    if (!target.absoluteDir().exists())
        return Outcome<void>::refusal(
            QStringLiteral("Папки «%1» не существует.").arg(target.absolutePath()));
    if (target.isSymLink() && !target.exists()) {
        return Outcome<void>::refusal(QStringLiteral("«%1» — ссылка на «%2», а такого файла нет.")
                                          .arg(path, target.symLinkTarget()));
    }
    if (target.exists() && !target.isFile())
        return Outcome<void>::refusal(notARegularFile(path));
    const QString kept = target.exists() ? QLatin1Char(' ') + kOldFileKept : QString();
    if (mayNotReplace(target)) {
        return Outcome<void>::refusal(
            QStringLiteral("Нет права заменять этот файл: в папке «%1» файл заменяет только "
                           "его владелец.")
                .arg(target.absolutePath()) +
            kept);
    }
    // Checked before anything is written: QSaveFile makes its file aside under
    // another name and would find out only when it puts the file in place.
    const long longestName =
        pathconf(QFile::encodeName(target.absolutePath()).constData(), _PC_NAME_MAX);
    if (longestName > 0 && QFile::encodeName(target.fileName()).size() > longestName)
        return Outcome<void>::refusal(saveReason(ENAMETOOLONG, target));

    ignoreFileSizeSignal();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = creationError(target, errno);
        return Outcome<void>::refusal(saveReason(error, target) + kept);
    }
    // The bytes go straight to the file: QSaveFile's own buffer would hold a
    // small table until commit(), which then puts the file in place even
    // when that last write failed for want of room.
    if (const int error = writeAll(file.handle(), bytes)) {
        file.cancelWriting();
        return Outcome<void>::refusal(saveReason(error, target) + kept);
    }
    if (!file.commit()) {
        return Outcome<void>::refusal(
            QStringLiteral("Новый файл не удалось поставить на место прежнего.") + kept);
    }
    return Outcome<void>::success();
}

Outcome<QByteArray> readWholeFile(const QString &path, qint64 maxBytes)
{
    if (path.isEmpty())
        return Outcome<QByteArray>::refusal(noName());
    const QFileInfo info(path);
    if (info.isDir())
        return Outcome<QByteArray>::refusal(isAFolder(path));
    if (info.exists() && !info.isFile())
        return Outcome<QByteArray>::refusal(notARegularFile(path));

    // Opened without waiting, and checked again once open: the path may have
    // been replaced by a pipe in the meantime.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return Outcome<QByteArray>::refusal(readReason(errno));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return Outcome<QByteArray>::refusal(notARegularFile(path));
    }

    QByteArray bytes;
    char chunk[16384];
    int error = 0;
    while (bytes.size() <= maxBytes) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        if (got <= 0)
            break;
        bytes.append(chunk, got);
    }
    ::close(descriptor);
    if (error)
        return Outcome<QByteArray>::refusal(readReason(error));
    if (bytes.size() > maxBytes)
        return Outcome<QByteArray>::refusal(
            QStringLiteral("Файл «%1» слишком велик для таблицы.").arg(path));
    return Outcome<QByteArray>::success(bytes);
}
