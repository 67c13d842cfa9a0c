#pragma once

#include "model/outcome.h"

#include <QByteArray>
#include <QString>

// Whole-file reading and saving. A refusal's message is one or two Russian
// sentences that say why; the window that asked puts the file's name before
// them.

// Writes the bytes so that the file at `path` is either the old one or the
// complete new one: the new file is written aside, flushed to the disk, and
// takes the old one's place only when every byte is there.
Outcome<void> writeWholeFile(const QString &path, const QByteArray &bytes);

// Reads a whole regular file of at most `maxBytes` bytes. Anything else (a
// folder, a pipe, a device, a socket, or a link to one) is refused before
// it is opened, so that reading can never wait for another program.
Outcome<QByteArray> readWholeFile(const QString &path, qint64 maxBytes);
