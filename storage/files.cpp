#include "storage/files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString describeFailure(const QString &path, const QFileDevice &file)
{
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("Нет доступа к файлу «%1».").arg(path);
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("Файл «%1» не удалось записать до конца (возможно, диск переполнен).")
            .arg(path);
    default:
        return QStringLiteral("Файл «%1» не удалось записать: %2.").arg(path, file.errorString());
    }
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
        return describeFailure(path, file);
    if (file.write(bytes) != bytes.size()) {
        const QString reason = describeFailure(path, file);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return describeFailure(path, file);
    return QString();
}

Outcome<QByteArray> readWholeFile(const QString &path, qint64 maxBytes)
{
    if (path.isEmpty())
        return Outcome<QByteArray>::refusal(QStringLiteral("Не указано имя файла."));
    const QFileInfo info(path);
    if (info.isDir())
        return Outcome<QByteArray>::refusal(QStringLiteral("«%1» — это папка, а не файл.").arg(path));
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
