#include "ui/look.h"

#include "ui/widgets.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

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
