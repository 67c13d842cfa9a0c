#include "ui/printing.h"

#include "ui/messages.h"
#include "ui/printpreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace printing {
namespace {

const QString kModule = QStringLiteral("velmar-print.so");

QString &firstFolder()
{
    static QString folder;
    return folder;
}

QString notPrinted(const QString &why)
{
    return messages::notDone(QStringLiteral("Таблица не напечатана"), QString(), why);
}

// The module's entry, or why there is none; loaded once, never unloaded.
PreviewPrintEntry entry(QString *failure)
{
    static PreviewPrintEntry loaded = nullptr;
    if (loaded)
        return loaded;
    QStringList searched;
    for (const QString &folder : moduleFolders()) {
        const QString path = QDir(folder).absoluteFilePath(kModule);
        searched << QDir::toNativeSeparators(QDir::cleanPath(folder));
        if (!QFileInfo(path).isFile())
            continue;
        QLibrary module(path);
        if (!module.load()) {
            *failure = QStringLiteral("Модуль печати «%1» не загружается: %2")
                           .arg(path, module.errorString());
            return nullptr;
        }
        loaded = reinterpret_cast<PreviewPrintEntry>(module.resolve(kPreviewPrintEntry));
        if (!loaded)
            *failure = QStringLiteral("Модуль печати «%1» не от этой версии программы.").arg(path);
        return loaded;
    }
    *failure = QStringLiteral("Модуль печати %1 не найден ни в одной из папок: «%2». "
                              "Установите программу заново.")
                   .arg(kModule, searched.join(QStringLiteral("», «")));
    return nullptr;
}

} // namespace

void preview(QWidget *parent, const Table &table)
{
    QString failure;
    if (const PreviewPrintEntry previewPrint = entry(&failure))
        previewPrint(parent, table, &messages::warn);
    else
        messages::warn(parent, notPrinted(failure));
}

QStringList moduleFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList folders;
    if (!firstFolder().isEmpty())
        folders << firstFolder();
    folders << program
            << QDir::cleanPath(program + QLatin1Char('/') +
                               QStringLiteral(VELMAR_PRINT_MODULE_FOLDER));
    return folders;
}

void searchFirst(const QString &folder)
{
    firstFolder() = folder;
}

} // namespace printing
