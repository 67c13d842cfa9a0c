#include "ui/textfields.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

QValidator::State SingleLine::validate(QString &input, int &position) const
{
    if (!input.contains(QLatin1Char('\r')) && !input.contains(QLatin1Char('\n')))
        return Acceptable;
    static const QRegularExpression atTheEnds(QStringLiteral("^[\r\n]+|[\r\n]+$"));
    static const QRegularExpression inside(QStringLiteral("\r\n|\r|\n"));
    input.remove(atTheEnds);
    input.replace(inside, QStringLiteral(" "));
    position = std::min(position, static_cast<int>(input.size()));
    return Acceptable;
}

namespace {

// The text of a line edit is drawn inside its frame with two pixels free on
// either side and one more for the cursor.
constexpr int kLineEditTextPadding = 2 * 2 + 1;

// The largest font not above `base` in which the edit shows `text` whole.
QFont fittingFont(const QLineEdit *edit, const QFont &base, const QString &text)
{
    constexpr double kSmallestPoints = 5.0;
    const int room = textRoom(edit);
    QFont font = base;
    while (QFontMetrics(font).horizontalAdvance(text) > room &&
           font.pointSizeF() - 0.5 >= kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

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

int textRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - kLineEditTextPadding;
}

void limitTyping(QLineEdit *edit, int maxChars)
{
    // The limit keeps one line too, so it takes the place of the plain rule.
    const QValidator *plain = edit->validator();
    edit->setValidator(new TypingLimit(edit, maxChars));
    delete plain;
    // A longer text that the program writes (goals of 1004) takes a smaller
    // font so that no digit scrolls out of sight; typing is never that long.
    const QFont base = edit->font();
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, base](const QString &text) {
        const QFont font = fittingFont(edit, base, text);
        if (font != edit->font())
            edit->setFont(font);
    });
}
