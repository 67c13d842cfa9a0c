#include "storage/files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString openFailure(const QString &path, const QFileDevice &file)
{
    if (file.error() == QFileDevice::PermissionsError)
        return QStringLiteral("Нет права записывать в файл «%1» или в его папку.").arg(path);
    return QStringLiteral("Файл «%1» не удалось создать: %2.").arg(path, file.errorString());
}

// What goes wrong once the file is open is, in practice, a lack of room; the
// system's own words for it are often no more than "Unknown error".
QString writeFailure(const QString &path)
{
    return QStringLiteral("Файл «%1» не удалось записать до конца: возможно, диск переполнен. "
                          "Прежний файл остался как был.")
        .arg(path);
}

} // namespace

QString writeWholeFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return QStringLiteral("Не указано имя файла.");
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("«%1» — это папка, а не файл.").arg(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("Папки «%1» не существует.").arg(info.absolutePath());

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return openFailure(path, file);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return writeFailure(path);
    }
    if (!file.commit())
        return writeFailure(path);
    return QString();
}

Outcome<QByteArray> readWholeFile(const QString &path, qint64 maxBytes)
{
    if (path.isEmpty())
        return Outcome<QByteArray>::refusal(QStringLiteral("Не указано имя файла."));
    const QFileInfo info(path);
    if (info.isDir())
        return Outcome<QByteArray>::refusal(
            QStringLiteral("«%1» — это папка, а не файл.").arg(path));
    if (!info.exists())
        return Outcome<QByteArray>::refusal(QStringLiteral("Файл «%1» не найден.").arg(path));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Outcome<QByteArray>::refusal(
            QStringLiteral("Файл «%1» не удалось открыть: %2.").arg(path, file.errorString()));
    }
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return Outcome<QByteArray>::refusal(
            QStringLiteral("Файл «%1» не удалось прочитать: %2.").arg(path, file.errorString()));
    }
    if (bytes.size() > maxBytes) {
        return Outcome<QByteArray>::refusal(
            QStringLiteral("Файл «%1» слишком велик для таблицы.").arg(path));
    }
    return Outcome<QByteArray>::success(bytes);
}
