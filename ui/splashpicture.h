#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

// The splash as it was last drawn, kept in the user's cache folder, so that
// the next start can show it before Qt reads the system's font configuration:
// the first text a program draws makes Qt read it, which costs more than the
// rest of the start to the splash together. The picture is kept under a key
// of everything that changes its pixels and can be known without the fonts;
// whatever the key cannot see (an X resource of font smoothing, say) is caught
// when the splash is drawn again with the fonts, which keeps the new picture.
// A picture that cannot be read, is damaged or is of another key or size is
// no picture: the splash is drawn as without one. Nothing here is ever fatal.
namespace splashpicture {

// The key of the splash `window` (not shown yet) with these texts: the
// program's and Qt's versions, the platform, the style, the window's size,
// pixel ratio and dots per inch, the texts, the environment that chooses and
// scales fonts, and the state of the font configuration's files and folders
// (their times of change, sizes and numbers, as the system reports them).
QString key(const QWidget *window, const QStringList &texts);

// The file the picture is kept in: "splash" in the program's cache folder
// (XDG_CACHE_HOME/velmar, ~/.cache/velmar by default); empty without one.
QString path();

// The picture kept in `file` under `key`, `pixelSize` pixels large, drawn at
// `ratio` pixels per unit; a null image if there is none such or it is
// unreadable, damaged or of another key, size or kind.
QImage load(const QString &file, const QString &key, QSize pixelSize, qreal ratio);

// Keeps `picture` in `file` under `key`, so that the file holds either the
// old picture or the whole new one; false when it cannot (a read-only home, a
// full disk), which the splash ignores.
bool save(const QString &file, const QString &key, const QImage &picture);

} // namespace splashpicture
