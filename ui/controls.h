#pragma once

#include <QRect>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Controls named and placed in twips.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, QRect twipsGeometry);
// A label whose access key puts the focus on its field.
QLabel *makeBuddy(QWidget *parent, const QString &name, const QString &text, QRect twipsGeometry,
                  QWidget *buddy);
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text,
                        QRect twipsGeometry, const QString &toolTip = QString());
QLineEdit *makeEdit(QWidget *parent, const QString &name, QRect twipsGeometry);
QRadioButton *makeOption(QWidget *parent, const QString &name, const QString &text,
                         QRect twipsGeometry, const QString &toolTip = QString());
QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &title,
                     QRect twipsGeometry);
QComboBox *makeCombo(QWidget *parent, const QString &name, QRect twipsGeometry);
// Names a combo box for a screen reader. On Linux Qt gives a combo box the
// text of its current item as its name, so the name goes into its
// description as well, which a screen reader reads after the item.
void nameCombo(QComboBox *combo, const QString &name);

// Index names of control arrays: "txt(9)".
QString indexedName(const QString &name, int index);

// Clears both options of a group, which a plain exclusive group cannot do.
void clearOptions(QRadioButton *first, QRadioButton *second);
