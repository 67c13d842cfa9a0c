#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file of tests/data, byte for byte.
inline QByteArray golden(const QString &name)
{
    QFile file(QStringLiteral(VELMAR_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test file %s", qPrintable(name));
    return file.readAll();
}
