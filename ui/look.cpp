#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

void setUpClassicLook()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

void useClassicFont()
{
    static const bool used = [] {
        QApplication::setFont(classicFont());
        return true;
    }();
    Q_UNUSED(used);
}

QPixmap ownPicture(const QString &path, const char *format)
{
    // Told the format and not to guess it, Qt's image reader reads the
    // picture itself; left to guess, it would first load every image plugin
    // installed, to ask each whether the picture is theirs.
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

const QIcon &programIcon()
{
    // Kept to the end of the process: an icon must not outlive the application
    // object, which a static one would.
    static const QIcon *icon = new QIcon(ownPicture(QStringLiteral(":/velmar/icon.png"), "png"));
    return *icon;
}

QString installedFamily(const QString &family)
{
    static QHash<QString, QString> known;
    if (const auto found = known.constFind(family); found != known.constEnd())
        return *found;
    // The list of installed families, not hasFamily(), which asks the font
    // configuration for aliases each time.
    static const QStringList families = QFontDatabase::families();
    auto isInstalled = [](const QString &name) {
        return families.contains(name, Qt::CaseInsensitive);
    };
    QString installed = family;
    if (!isInstalled(family)) {
        for (const QString &lookAlike : QFont::substitutes(family)) {
            if (isInstalled(lookAlike)) {
                installed = lookAlike;
                break;
            }
        }
    }
    known.insert(family, installed);
    return installed;
}

QFont classicFont(bool bold)
{
    QFont font(installedFamily(QStringLiteral("MS Sans Serif")));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

void paintGrey(QWidget *widget, int level)
{
    // Every window of a kind takes one palette, given to its class once. A
    // palette set on each window would be a new palette each time, and Qt's
    // style keys the pictures it caches for buttons and frames by the
    // palette: each opening of a dialog would draw them all again and add
    // them to the cache.
    const char *kind = widget->metaObject()->className();
    const QColor grey(level, level, level);
    if (QApplication::palette(kind).color(QPalette::Window) != grey) {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Window, grey);
        palette.setColor(QPalette::Button, grey);
        // Taken whole by the windows of the class, as the application's own
        // palette is, so that they all share it.
        palette.setResolveMask(0);
        QApplication::setPalette(palette, kind);
    }
    widget->setAutoFillBackground(true);
}
