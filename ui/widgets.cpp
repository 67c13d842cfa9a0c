#include "ui/widgets.h"

#include "ui/caption_bar/captionbar.h"
#include "ui/look.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {

// Every text field of the program holds one line. Line breaks that arrive by
// pasting or dropping are dropped at either end of the text (a copied line
// brings its line end along, and a hidden blank would make "Заря" another
// team) and become a blank inside it, as in single-line fields elsewhere.
class SingleLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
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
};

} // namespace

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

WindowBody setUpDialog(QWidget *dialog, QWidget *owner, const DialogLook &look,
                       CaptionBar **captionBar)
{
    dialog->setObjectName(look.name);
    // A dialog, not a tool window: while a tool window is active, Qt keeps its
    // owner's access keys live, so Alt+О in a dialog would clear the grid.
    dialog->setParent(owner, Qt::Dialog);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (look.closeBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    dialog->setWindowFlags(flags);
    dialog->setFont(classicFont());
    paintGrey(dialog, kDialogGrey);
    dialog->setWindowTitle(look.title);
    // Escape closes a dialog as its "Закрыть" does, as in dialogs elsewhere.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), dialog), &QShortcut::activated,
                     dialog, &QWidget::close);
    if (look.placeTwips)
        dialog->move(twips(look.placeTwips->x()), twips(look.placeTwips->y()));

    const WindowBody body =
        buildWindowBody(dialog, look.bodyTwips.width(), look.bodyTwips.height());
    if (look.captionPoints > 0) {
        auto *band = new CaptionBar(look.title, look.captionPoints, dialog);
        band->setObjectName(QStringLiteral("THBCoolCaption1"));
        body.layout->insertWidget(0, band);
        if (captionBar)
            *captionBar = band;
    }
    return body;
}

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

namespace {

// On X11, Qt types the letter of an Alt key that no access key takes into the
// text field that has the focus: Alt+О in the match dialog would put an "о"
// into a score. A desktop user expects such a key to do nothing.
class AltLetterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        const bool isText = qobject_cast<QLineEdit *>(watched) ||
                            qobject_cast<QPlainTextEdit *>(watched) ||
                            qobject_cast<QComboBox *>(watched);
        return isText && modifiers == Qt::AltModifier && !key->text().isEmpty() &&
               key->text().at(0).isPrint();
    }
};

// Installed with the first text field, once for the whole program.
void ignoreAltLetters()
{
    static AltLetterFilter *filter = [] {
        auto *created = new AltLetterFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(created);
        return created;
    }();
    Q_UNUSED(filter);
}

} // namespace

QLineEdit *makeEdit(QWidget *parent, const QString &name, QRect geometry)
{
    ignoreAltLetters();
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
    ignoreAltLetters();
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

SpinScrollBar::SpinScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    // A spinner takes the focus and steps with the arrow keys, so the keyboard
    // alone can set it; a plain scroll bar never takes the focus.
    setFocusPolicy(Qt::StrongFocus);
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this, [this](int raw) { emit spinChanged(-raw); });
}

void SpinScrollBar::setSpinRange(int bottom, int top)
{
    setRange(-top, -bottom);
}
