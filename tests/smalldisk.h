#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

// A small disk of its own for a test folder, as full or as read-only as the
// test needs; mounting it takes the privileges of root.

inline bool mountSmallDisk(const QString &folder, unsigned long flags = 0)
{
    return mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", flags, "size=8k") == 0;
}

inline void unmountSmallDisk(const QString &folder)
{
    umount(QFile::encodeName(folder).constData());
}

// Fills what is left of the disk that holds `folder` with a file "filler".
inline void fillDisk(const QString &folder)
{
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        qFatal("cannot fill the disk");
    const QByteArray block(512, 'x');
    while (filler.write(block) == block.size()) {
    }
}
