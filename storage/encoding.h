#pragma once

#include "model/outcome.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Both file formats are single-byte Windows-1251 text.

// Refuses a text with a character that the code page cannot hold; the
// message names the character and the text it stands in.
Outcome<QByteArray> encodeWindows1251(const QString &text);

// The first character of the text that the code page cannot hold, if any.
std::optional<QString> characterOutsideCodePage(const QString &text);

// The lines, each followed by CR LF, in one go; refused like a single text,
// naming the line's text that holds the character.
Outcome<QByteArray> encodeLines(const QStringList &lines);

QString decodeWindows1251(const QByteArray &bytes);

// Text that a person may have saved in either encoding, as a text editor or
// a spreadsheet does: UTF-8, with or without a byte order mark, when the
// bytes are valid UTF-8 (Russian text in Windows-1251 never is, beyond plain
// Latin letters and digits), else Windows-1251. `encoding` receives
// "UTF-8" or "Windows-1251".
QString decodeUtf8OrWindows1251(const QByteArray &bytes, QString *encoding = nullptr);

// Whether the bytes are no text at all (a program, a picture, an archive):
// their start holds a zero byte, which no text file in a single-byte
// encoding or UTF-8 has.
bool isNoText(const QByteArray &bytes);
