#include "ui/splashpicture.h"

#include "storage/files.h"
#include "ui/version.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QWidget>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace splashpicture {

namespace {

// The file begins with this, then the key's length and the key (UTF-8), the
// picture's width, height, bytes per line and QImage format, the checksum of
// its pixels, and the pixels, all in this machine's byte order.
constexpr char kMagic[8] = {'V', 'S', 'P', 'L', 'A', 'S', 'H', '1'};
// Far more than the splash at any pixel ratio; a larger file is no picture.
constexpr qint64 kMostBytes = 64 * 1024 * 1024;

QString environmentOr(const char *name, const QString &otherwise)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? otherwise : value;
}

// "path seconds.nanoseconds size inode" of a file or folder, "path -" where
// there is none: a font or a configuration file added, removed or replaced
// changes the times of its folder, and fc-cache rewrites its caches.
QString fileState(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return path + QStringLiteral(" -");
    return QStringLiteral("%1 %2.%3 %4 %5")
        .arg(path)
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec))
        .arg(qint64(info.st_size))
        .arg(quint64(info.st_ino));
}

quint64 checksum(const uchar *bytes, qint64 size)
{
    // FNV-1a over 64-bit words: some three instructions per eight bytes.
    quint64 sum = 14695981039346656037ULL;
    qint64 at = 0;
    for (; at + 8 <= size; at += 8) {
        quint64 word;
        std::memcpy(&word, bytes + at, 8);
        sum = (sum ^ word) * 1099511628211ULL;
    }
    for (; at < size; ++at)
        sum = (sum ^ bytes[at]) * 1099511628211ULL;
    return sum;
}

// The whole of a regular file of at most kMostBytes; empty for anything else.
// A pipe or a device in the file's place is never waited for.
QByteArray regularFile(const QString &file)
{
    const int descriptor =
        ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return {};
    QByteArray bytes;
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMostBytes) {
        bytes.resize(qsizetype(info.st_size));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t read = ::read(descriptor, bytes.data() + got, size_t(bytes.size() - got));
            if (read <= 0)
                break;
            got += read;
        }
        if (got != bytes.size())
            bytes.clear();
    }
    ::close(descriptor);
    return bytes;
}

template <typename T> bool take(const QByteArray &bytes, qsizetype &at, T &value)
{
    if (bytes.size() - at < qsizetype(sizeof value))
        return false;
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    at += qsizetype(sizeof value);
    return true;
}

template <typename T> void put(QByteArray &bytes, T value)
{
    bytes.append(reinterpret_cast<const char *>(&value), qsizetype(sizeof value));
}

} // namespace

QString key(const QWidget *window, const QStringList &texts)
{
    const QString home = QDir::homePath();
    const QString config = environmentOr("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    const QString data = environmentOr("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    const QString cache = environmentOr("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    const QString fontconfig = environmentOr("FONTCONFIG_PATH", QStringLiteral("/etc/fonts"));
    QStringList parts = {
        QStringLiteral("velmar %1").arg(QLatin1String(velmar::kVersion)),
        QStringLiteral("Qt %1").arg(QLatin1String(qVersion())),
        QGuiApplication::platformName(),
        QApplication::style()->name(),
        QStringLiteral("%1x%2").arg(window->width()).arg(window->height()),
        QStringLiteral("ratio %1").arg(window->devicePixelRatioF()),
        QStringLiteral("dpi %1 %2").arg(window->logicalDpiX()).arg(window->logicalDpiY()),
    };
    parts += texts;
    for (const char *name :
         {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
          "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE",
          "XDG_CURRENT_DESKTOP", "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
          "LANGUAGE", "LC_ALL", "LC_CTYPE", "LANG"})
        parts += QLatin1String(name) + QLatin1Char('=') + qEnvironmentVariable(name);
    for (const QString &path :
         {environmentOr("FONTCONFIG_FILE", fontconfig + QStringLiteral("/fonts.conf")),
          fontconfig + QStringLiteral("/conf.d"), fontconfig + QStringLiteral("/local.conf"),
          config + QStringLiteral("/fontconfig"), config + QStringLiteral("/fontconfig/fonts.conf"),
          config + QStringLiteral("/fontconfig/conf.d"), home + QStringLiteral("/.fonts.conf"),
          home + QStringLiteral("/.fonts.conf.d"), QStringLiteral("/usr/share/fonts"),
          QStringLiteral("/usr/local/share/fonts"), data + QStringLiteral("/fonts"),
          home + QStringLiteral("/.fonts"), QStringLiteral("/var/cache/fontconfig"),
          cache + QStringLiteral("/fontconfig"), home + QStringLiteral("/.fontconfig")})
        parts += fileState(path);
    return parts.join(QLatin1Char('\n'));
}

QString path()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/splash");
}

QImage load(const QString &file, const QString &key, QSize pixelSize, qreal ratio)
{
    if (file.isEmpty())
        return {};
    const QByteArray bytes = regularFile(file);
    const QByteArray keyBytes = key.toUtf8();
    qsizetype at = 0;
    char magic[sizeof kMagic];
    quint32 keyLength = 0;
    if (!take(bytes, at, magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
        !take(bytes, at, keyLength) || keyLength != quint32(keyBytes.size()) ||
        bytes.size() - at < keyBytes.size() ||
        std::memcmp(bytes.constData() + at, keyBytes.constData(), size_t(keyBytes.size())) != 0)
        return {};
    at += keyBytes.size();
    quint32 width = 0, height = 0, bytesPerLine = 0, format = 0;
    quint64 sum = 0;
    if (!take(bytes, at, width) || !take(bytes, at, height) || !take(bytes, at, bytesPerLine) ||
        !take(bytes, at, format) || !take(bytes, at, sum))
        return {};
    if (QSize(int(width), int(height)) != pixelSize || format != QImage::Format_RGB32 ||
        bytesPerLine != width * 4 || bytes.size() - at != qint64(bytesPerLine) * height)
        return {};
    const auto *pixels = reinterpret_cast<const uchar *>(bytes.constData() + at);
    if (checksum(pixels, bytes.size() - at) != sum)
        return {};
    QImage picture(pixelSize, QImage::Format_RGB32);
    if (picture.isNull() || picture.bytesPerLine() != qsizetype(bytesPerLine))
        return {};
    std::memcpy(picture.bits(), pixels, size_t(bytes.size() - at));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

bool save(const QString &file, const QString &key, const QImage &picture)
{
    if (file.isEmpty() || picture.isNull())
        return false;
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const QByteArray keyBytes = key.toUtf8();
    const qint64 pixelBytes = qint64(pixels.bytesPerLine()) * pixels.height();
    QByteArray bytes;
    bytes.reserve(qsizetype(sizeof kMagic + 28 + keyBytes.size() + pixelBytes));
    bytes.append(kMagic, qsizetype(sizeof kMagic));
    put(bytes, quint32(keyBytes.size()));
    bytes.append(keyBytes);
    put(bytes, quint32(pixels.width()));
    put(bytes, quint32(pixels.height()));
    put(bytes, quint32(pixels.bytesPerLine()));
    put(bytes, quint32(QImage::Format_RGB32));
    put(bytes, checksum(pixels.constBits(), pixelBytes));
    bytes.append(reinterpret_cast<const char *>(pixels.constBits()), qsizetype(pixelBytes));
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    return writeWholeFile(file, bytes).ok();
}

} // namespace splashpicture
