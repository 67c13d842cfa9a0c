#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QPalette>
#include <QWidget>

void setUpClassicLook()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QApplication::setFont(classicFont());
}

const QIcon &programIcon()
{
    // Kept to the end of the process: an icon must not outlive the application
    // object, which a static one would.
    static const QIcon *icon = new QIcon(QStringLiteral(":/velmar/icon.png"));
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
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(level, level, level));
    palette.setColor(QPalette::Button, QColor(level, level, level));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
