#include "storage/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace {

const QString kOldFileKept = QStringLiteral("Прежний файл остался как был.");

QString noName()
{
    return QStringLiteral("Не указано имя файла.");
}

QString isAFolder()
{
    return QStringLiteral("Это папка, а не файл.");
}

QString notARegularFile()
{
    return QStringLiteral("Это не обычный файл, а канал, устройство или сокет; "
                          "программа с такими не работает.");
}

QString tooManyOpenFiles()
{
    return QStringLiteral("Открыто слишком много файлов.");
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
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles();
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
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles();
    default:
        return QStringLiteral("Система не дала прочитать файл (код ошибки %1).").arg(error);
    }
}

// Why the new file could not be created beside the old one. The plain
// cases are told from the folder itself, which is more telling than the
// code of the failed call.
int creationError(const QFileInfo &target, int reportedError)
{
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    struct statvfs volume {};
    if (statvfs(folder.constData(), &volume) == 0 && (volume.f_flag & ST_RDONLY))
        return EROFS;
    if (access(folder.constData(), W_OK) != 0)
        return EACCES;
    return reportedError;
}

// In a folder with the sticky bit (/tmp, shared folders) only the owner of a
// file, or of the folder, may put another file in its place.
bool mayNotReplace(const QFileInfo &target, const struct stat &file)
{
    struct stat folder {};
    if (geteuid() == 0 ||
        ::stat(QFile::encodeName(target.absolutePath()).constData(), &folder) != 0)
        return false;
    return (folder.st_mode & S_ISVTX) && file.st_uid != geteuid() && folder.st_uid != geteuid();
}

// Why a save over the existing file `old` must not begin, or "".
QString refusalOverOldFile(const QFileInfo &target, const struct stat &old)
{
    const QByteArray file = QFile::encodeName(target.absoluteFilePath());
    if (faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
        return QStringLiteral("Нет права изменять этот файл.");
    if (mayNotReplace(target, old)) {
        return QStringLiteral("Нет права заменять этот файл: в папке «%1» файл заменяет только "
                              "его владелец.")
            .arg(target.absolutePath());
    }
    // The new file takes the old one's place under this name only; another
    // name of the same file would go on showing the old table.
    if (old.st_nlink > 1) {
        return QStringLiteral("У файла есть и другие имена (жёсткие ссылки), а под ними "
                              "осталась бы прежняя таблица.");
    }
    return QString();
}

// Why no file can be written at `path` at all, or "".
QString refusalOfThePlace(const QString &path, const QFileInfo &target)
{
    if (path.isEmpty())
        return noName();
    if (target.isDir())
        return isAFolder();
    if (!target.absoluteDir().exists())
        return QStringLiteral("Папки «%1» не существует.").arg(target.absolutePath());
    if (target.isSymLink() && !target.exists())
        return QStringLiteral("Это ссылка на «%1», а такого файла нет.")
            .arg(target.symLinkTarget());
    if (target.exists() && !target.isFile())
        return notARegularFile();
    // The new file is written aside under a short name of its own, so the
    // file's own name may be as long as the folder allows, and no longer.
    const long longestName =
        pathconf(QFile::encodeName(target.absolutePath()).constData(), _PC_NAME_MAX);
    if (longestName > 0 && QFile::encodeName(target.fileName()).size() > longestName)
        return saveReason(ENAMETOOLONG, target);
    return QString();
}

// A short hidden name in the folder, different at every call.
QByteArray asideName(const QByteArray &folder)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = folder + "/.velmar-";
    for (int i = 0; i < 8; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return name;
}

// The new file, written beside the one it replaces. Where the system allows
// it has no name until it is complete, so that a save cut short leaves
// nothing behind; otherwise a short hidden name, removed when the save fails.
// Each step returns 0, or the system's error code.
class Aside {
public:
    explicit Aside(QByteArray folder) : m_folder(std::move(folder)) {}
    Aside(const Aside &) = delete;
    Aside &operator=(const Aside &) = delete;
    ~Aside()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    int descriptor() const { return m_descriptor; }

    int create()
    {
        // An unnamed file gets its name through /proc; without it, a named one.
        if (::access("/proc/self/fd", X_OK) == 0) {
            m_descriptor = ::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (m_descriptor >= 0)
                return 0;
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return errno;
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = asideName(m_folder);
            m_descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_descriptor >= 0) {
                m_name = name;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    // Names the file, when it has no name yet, and closes it.
    int finish()
    {
        if (m_name.isEmpty()) {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_descriptor);
            for (int attempt = 0; m_name.isEmpty() && attempt < 100; ++attempt) {
                const QByteArray name = asideName(m_folder);
                if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(),
                             AT_SYMLINK_FOLLOW) == 0)
                    m_name = name;
                else if (errno != EEXIST)
                    return errno;
            }
            if (m_name.isEmpty())
                return EEXIST;
        }
        const int closed = ::close(m_descriptor);
        m_descriptor = -1;
        return closed == 0 ? 0 : errno;
    }

    int replace(const QByteArray &file)
    {
        if (::rename(m_name.constData(), file.constData()) != 0)
            return errno;
        m_name.clear();
        return 0;
    }

private:
    QByteArray m_folder;
    QByteArray m_name;
    int m_descriptor = -1;
};

// Gives the new file the old one's owner, group and mode; "" when done, or
// why not. Only root may give a file to another user.
QString keepOwnership(int descriptor, const struct stat &old)
{
    struct stat now {};
    const bool known = ::fstat(descriptor, &now) == 0;
    if ((!known || now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
        return QStringLiteral("Файл принадлежит другому пользователю или группе, а записанный "
                              "заново стал бы вашим.");
    }
    // Set after the owner: a change of owner clears the set-user-ID bit.
    if ((!known || (now.st_mode & 07777) != (old.st_mode & 07777)) &&
        ::fchmod(descriptor, old.st_mode & 07777) != 0)
        return QStringLiteral("Новому файлу не удалось дать права доступа прежнего.");
    return QString();
}

// Writes every byte to the open descriptor and flushes it to the disk.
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

// Puts the folder's entries on the disk, so that the new name survives a
// power loss. A folder the program may not list, or a file system that
// cannot flush folders, leaves nothing more to do.
int flushFolder(const QByteArray &folder)
{
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno == EACCES ? 0 : errno;
    const int error = ::fsync(descriptor) == 0 || errno == EINVAL ? 0 : errno;
    ::close(descriptor);
    return error;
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
    // A link is followed: the file it points to is the one replaced.
    const QFileInfo given(path);
    const QFileInfo target(given.isSymLink() && given.exists() ? given.canonicalFilePath() : path);
    if (const QString refusal = refusalOfThePlace(path, given); !refusal.isEmpty())
        return Outcome<void>::refusal(refusal);
    const QByteArray file = QFile::encodeName(target.absoluteFilePath());
    struct stat old {};
    const bool replacing = ::stat(file.constData(), &old) == 0;
    const QString kept = replacing ? QLatin1Char(' ') + kOldFileKept : QString();
    if (replacing) {
        if (const QString refusal = refusalOverOldFile(target, old); !refusal.isEmpty())
            return Outcome<void>::refusal(refusal + kept);
    }

    ignoreFileSizeSignal();
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    Aside aside(folder);
    if (const int error = aside.create())
        return Outcome<void>::refusal(saveReason(creationError(target, error), target) + kept);
    if (const QString refusal = replacing ? keepOwnership(aside.descriptor(), old) : QString();
        !refusal.isEmpty())
        return Outcome<void>::refusal(refusal + kept);
    if (const int error = writeAll(aside.descriptor(), bytes))
        return Outcome<void>::refusal(saveReason(error, target) + kept);
    if (const int error = aside.finish())
        return Outcome<void>::refusal(saveReason(error, target) + kept);
    if (aside.replace(file) != 0) {
        return Outcome<void>::refusal(
            QStringLiteral("Новый файл не удалось поставить на место прежнего.") + kept);
    }
    if (flushFolder(folder) != 0) {
        return Outcome<void>::refusal(QStringLiteral(
            "Таблица записана, но система не подтвердила, что она сохранена на диске."));
    }
    return Outcome<void>::success();
}

namespace {

// Whether two looks at a file saw the same version of it.
bool sameVersion(const struct stat &before, const struct stat &after)
{
    return before.st_dev == after.st_dev && before.st_ino == after.st_ino &&
           before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
           before.st_ctim.tv_sec == after.st_ctim.tv_sec &&
           before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

// Reads the open file to its end, or a little past `maxBytes`. Returns 0,
// or the system's error code.
int readAll(int descriptor, qint64 maxBytes, QByteArray *bytes)
{
    char chunk[16384];
    while (bytes->size() <= maxBytes) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        bytes->append(chunk, got);
    }
    return 0;
}

// One reading of the file; `changed` tells that it changed meanwhile.
Outcome<QByteArray> readOnce(const QString &path, qint64 maxBytes, bool *changed)
{
    // Opened without waiting, and checked again once open: the path may have
    // been replaced by a pipe in the meantime.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return Outcome<QByteArray>::refusal(readReason(errno));
    struct stat before {};
    if (::fstat(descriptor, &before) != 0 || !S_ISREG(before.st_mode)) {
        ::close(descriptor);
        return Outcome<QByteArray>::refusal(notARegularFile());
    }
    QByteArray bytes;
    const int error = readAll(descriptor, maxBytes, &bytes);
    struct stat after {};
    *changed = ::fstat(descriptor, &after) == 0 && !sameVersion(before, after);
    ::close(descriptor);
    if (error)
        return Outcome<QByteArray>::refusal(readReason(error));
    if (bytes.size() > maxBytes)
        return Outcome<QByteArray>::refusal(QStringLiteral("Файл слишком велик для таблицы."));
    return Outcome<QByteArray>::success(bytes);
}

} // namespace

Outcome<QByteArray> readWholeFile(const QString &path, qint64 maxBytes)
{
    if (path.isEmpty())
        return Outcome<QByteArray>::refusal(noName());
    const QFileInfo info(path);
    if (info.isDir())
        return Outcome<QByteArray>::refusal(isAFolder());
    if (info.exists() && !info.isFile())
        return Outcome<QByteArray>::refusal(notARegularFile());

    // A file that another program is writing is read again a moment later,
    // so that what is shown is one whole version of it.
    constexpr int kTries = 3;
    for (int attempt = 1;; ++attempt) {
        bool changed = false;
        Outcome<QByteArray> bytes = readOnce(path, maxBytes, &changed);
        if (!changed)
            return bytes;
        if (attempt == kTries)
            return Outcome<QByteArray>::refusal(QStringLiteral("Файл менялся во время чтения."));
        ::usleep(100 * 1000);
    }
}
