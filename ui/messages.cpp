#include "ui/messages.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>

namespace messages {

namespace {

Sink &sink()
{
    static Sink instance;
    return instance;
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
    case Icon::Warning:
        break;
    }
    return QMessageBox::Warning;
}

// The window manager draws the title in a font of its own, often bold and
// wider than the program's, beside an icon and up to three buttons; a box
// sized for its text alone would cut a long title short.
int widthForTitle(const QWidget &box, const QString &title)
{
    QFont font = box.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    // The icon and each button are about as wide as the title bar is high,
    // one and a half lines of the title.
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 4 * metrics.height() * 3 / 2;
}

// A word wider than a message box can be (a long file name, a path without
// blanks) is cut at the box's edge; a zero-width space after each of its
// characters lets the box wrap it like any other line instead.
QString wrappable(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    const int widest = metrics.averageCharWidth() * 40;
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QString shown;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &match : word.globalMatch(text)) {
        shown += text.mid(done, match.capturedStart() - done);
        const QString piece = match.captured();
        if (metrics.horizontalAdvance(piece) <= widest) {
            shown += piece;
        } else {
            for (const QChar character : piece) {
                shown += character;
                if (!character.isHighSurrogate())
                    shown += QChar(0x200B);
            }
        }
        done = match.capturedEnd();
    }
    return shown + text.mid(done);
}

} // namespace

std::unique_ptr<QMessageBox> makeBox(QWidget *owner, const QString &title, const QString &text,
                                     Icon icon)
{
    auto box = std::make_unique<QMessageBox>(boxIcon(icon), title, text, QMessageBox::Ok, owner);
    // Messages quote what the user typed, which is shown as typed.
    box->setTextFormat(Qt::PlainText);
    box->setText(wrappable(text, box->font()));
    // QMessageBox fixes its own size from its layout, so the room for the
    // title goes into the layout as an empty row.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        grid->addItem(new QSpacerItem(widthForTitle(*box, title), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

void show(QWidget *parent, const QString &title, const QString &text, Icon icon)
{
    QWidget *owner = parent ? parent->window() : nullptr;
    if (sink()) {
        sink()({owner, title, text, icon});
        return;
    }
    makeBox(owner, title, text, icon)->exec();
}

bool ask(QWidget *parent, const QString &title, const QString &text)
{
    QWidget *owner = parent ? parent->window() : nullptr;
    if (sink())
        return sink()({owner, title, text, Icon::Question}) != 0;
    const std::unique_ptr<QMessageBox> box = makeBox(owner, title, text, Icon::Question);
    box->setStandardButtons(QMessageBox::NoButton);
    QPushButton *yes = box->addButton(QStringLiteral("&Да"), QMessageBox::YesRole);
    QPushButton *no = box->addButton(QStringLiteral("&Нет"), QMessageBox::NoRole);
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    box->exec();
    return box->clickedButton() == yes;
}

Choice askToSave(QWidget *parent, const QString &title, const QString &text)
{
    QWidget *owner = parent ? parent->window() : nullptr;
    const QStringList buttons = {QStringLiteral("&Сохранить"), QStringLiteral("&Не сохранять"),
                                 QStringLiteral("Отмена")};
    if (sink()) {
        const int answer = sink()({owner, title, text, Icon::Question, buttons});
        return answer == int(Choice::Save)      ? Choice::Save
               : answer == int(Choice::Discard) ? Choice::Discard
                                                : Choice::Cancel;
    }
    const std::unique_ptr<QMessageBox> box = makeBox(owner, title, text, Icon::Question);
    box->setStandardButtons(QMessageBox::NoButton);
    QPushButton *save = box->addButton(buttons.at(0), QMessageBox::AcceptRole);
    QPushButton *discard = box->addButton(buttons.at(1), QMessageBox::DestructiveRole);
    QPushButton *cancel = box->addButton(buttons.at(2), QMessageBox::RejectRole);
    // Enter saves, which loses nothing; Escape loses nothing either.
    box->setDefaultButton(save);
    box->setEscapeButton(cancel);
    box->exec();
    if (box->clickedButton() == save)
        return Choice::Save;
    return box->clickedButton() == discard ? Choice::Discard : Choice::Cancel;
}

void warn(QWidget *parent, const QString &text)
{
    show(parent, warningTitle(), text, Icon::Warning);
}

void setSink(Sink newSink)
{
    sink() = std::move(newSink);
}

} // namespace messages
