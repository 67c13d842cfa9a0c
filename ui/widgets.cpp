#include "ui/widgets.h"

#include "ui/caption_bar/captionbar.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Every text field of the program holds one line: a line break that arrives
// by pasting or dropping becomes a blank, as in single-line fields elsewhere.
class SingleLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        if (input.contains(QLatin1Char('\r')) || input.contains(QLatin1Char('\n')))
            input.replace(lineBreak, QStringLiteral(" "));
        return Acceptable;
    }
};

class TypingLimit : public SingleLine {
public:
    TypingLimit(QLineEdit *edit, int maxChars)
        : SingleLine(edit), m_accepted(edit->text()), m_max(maxChars)
    {
        // The line edit already holds the new text while it asks us, so keep
        // the last accepted one to tell growing from shortening.
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString &text) { m_accepted = text; });
    }

    State validate(QString &input, int &position) const override
    {
        SingleLine::validate(input, position);
        const bool growsPastLimit = input.size() > m_max && input.size() > m_accepted.size();
        return growsPastLimit ? Invalid : Acceptable;
    }

private:
    QString m_accepted;
    int m_max;
};

} // namespace

QFont classicFont(bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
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

WindowBody buildWindowBody(QWidget *window, int widthTwips, int heightTwips)
{
    WindowBody body;
    body.layout = new QVBoxLayout(window);
    body.layout->setContentsMargins(0, 0, 0, 0);
    body.layout->setSpacing(0);
    body.layout->setSizeConstraint(QLayout::SetFixedSize);
    body.surface = new QWidget(window);
    body.surface->setObjectName(QStringLiteral("surface"));
    body.surface->setFixedSize(twips(widthTwips), twips(heightTwips));
    body.layout->addWidget(body.surface);
    return body;
}

void makeDialogWindow(QWidget *window, QWidget *owner, bool closeBox)
{
    window->setParent(owner, Qt::Tool);
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    window->setWindowFlags(flags);
    window->setFont(classicFont());
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, QRect geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    placeTwips(label, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text, QRect geometry,
                        const QString &toolTip)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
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

void limitTyping(QLineEdit *edit, int maxChars)
{
    edit->setValidator(new TypingLimit(edit, maxChars));
}

SpinScrollBar::SpinScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this, [this](int raw) { emit spinChanged(-raw); });
}

void SpinScrollBar::setSpinRange(int bottom, int top)
{
    setRange(-top, -bottom);
}
