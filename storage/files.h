#pragma once

#include "model/outcome.h"

#include <QByteArray>
#include <QString>

// Writes the bytes so that the file at `path` is either the old one or the
// complete new one. Returns an empty text on success, otherwise the reason.
QString writeWholeFile(const QString &path, const QByteArray &bytes);

// Reads a whole file of at most `maxBytes` bytes.
Outcome<QByteArray> readWholeFile(const QString &path, qint64 maxBytes);
