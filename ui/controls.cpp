#include "ui/controls.h"

#include "ui/textfields.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, QRect geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Team names are shown as typed: "<b>" in a name is three characters.
    label->setTextFormat(Qt::PlainText);
    placeTwips(label, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text, QRect geometry,
                        const QString &toolTip)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    // Enter presses the focused button, as Space does.
    button->setAutoDefault(true);
    placeTwips(button, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    return button;
}

QLineEdit *makeEdit(QWidget *parent, const QString &name, QRect geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setValidator(new SingleLine(edit));
    placeTwips(edit, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    return edit;
}

QRadioButton *makeOption(QWidget *parent, const QString &name, const QString &text, QRect geometry,
                         const QString &toolTip)
{
    auto *option = new QRadioButton(text, parent);
    option->setObjectName(name);
    option->setToolTip(toolTip);
    placeTwips(option, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    return option;
}

QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &title, QRect geometry)
{
    auto *frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    // The classic frame: its title sits on the top line, so that the controls
    // placed inside at the layout's offsets clear the line.
    frame->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
    placeTwips(frame, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    return frame;
}

QComboBox *makeCombo(QWidget *parent, const QString &name, QRect geometry)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setValidator(new SingleLine(combo));
    // A typed name is used as typed: the completer would silently turn
    // "Динамо" into the first entry that begins with it.
    combo->setCompleter(nullptr);
    placeTwips(combo, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    return combo;
}

QString indexedName(const QString &name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

void clearOptions(QRadioButton *first, QRadioButton *second)
{
    for (QRadioButton *option : {first, second}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}
