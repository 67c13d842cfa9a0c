#include "ui/filelists.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {
constexpr int kPathRole = Qt::UserRole;
}

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    roots.sort();
    roots.removeAll(QDir::rootPath());
    roots.prepend(QDir::rootPath());
    for (const QString &root : roots)
        addItem(root, root);
    connect(this, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { emit driveChosen(itemData(index).toString()); });
}

void DriveList::showDriveOf(const QString &path)
{
    const int index = findData(QStorageInfo(path).rootPath());
    setCurrentIndex(index >= 0 ? index : 0);
}

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (setPath(item->data(kPathRole).toString()))
            emit pathChanged(m_path);
    });
}

bool FolderList::setPath(const QString &path)
{
    const QDir folder(path);
    if (!folder.exists() || !folder.isReadable())
        return false;
    m_path = folder.canonicalPath();
    clear();

    QStringList ancestors;
    for (QDir up(m_path);;) {
        ancestors.prepend(up.absolutePath());
        if (up.isRoot() || !up.cdUp())
            break;
    }
    int depth = 0;
    for (const QString &ancestor : ancestors) {
        const QString name = depth == 0 ? ancestor : QFileInfo(ancestor).fileName();
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(kPathRole, ancestor);
        ++depth;
    }
    setCurrentRow(count() - 1);
    const QStringList children =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &child : children) {
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + child, this);
        item->setData(kPathRole, folder.filePath(child));
    }
    return true;
}

FileList::FileList(QWidget *parent) : QListWidget(parent) {}

void FileList::setPath(const QString &path)
{
    m_path = path;
    refresh();
}

void FileList::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    refresh();
}

void FileList::refresh()
{
    clear();
    if (m_path.isEmpty())
        return;
    addItems(QDir(m_path).entryList({m_pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}
