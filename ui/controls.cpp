#include "ui/controls.h"

#include "ui/accessibility.h"
#include "ui/textfields.h"
#include "ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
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

QLabel *makeBuddy(QWidget *parent, const QString &name, const QString &text, QRect geometry,
                  QWidget *buddy)
{
    QLabel *label = makeLabel(parent, name, text, geometry);
    label->setBuddy(buddy);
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
    accessibility::sayFocusFirst(edit);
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

namespace {

// The classic frame: a thin line in the mid tone with rounded corners of two
// pixels, starting half a line of text down, and the title on it, 8 pixels
// in, the line broken 2 pixels either side of it. Drawn here rather than by
// a style sheet, which would put the frame and every control in it under
// Qt's style-sheet engine, at some 0.9 MiB of memory with every window open.
class ClassicFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

void ClassicFrame::paintEvent(QPaintEvent *)
{
    constexpr int kTitleLeft = 6;
    constexpr int kTitlePadding = 2;
    constexpr qreal kRadius = 2;

    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // The title's place: at least the text with a blank after it, as the
    // classic Windows style measures a frame's title; the text is centred in it.
    QRect title(kTitleLeft + kTitlePadding, 0, metrics.horizontalAdvance(this->title()),
                metrics.height());
    title.setSize(title.size().expandedTo(
        metrics.size(Qt::TextShowMnemonic, this->title() + QLatin1Char(' '))));

    painter.save();
    painter.setClipRegion(QRegion(rect()) - title.adjusted(-kTitlePadding, 0, kTitlePadding, 0));
    painter.setRenderHint(QPainter::Antialiasing);
    const QBrush line = palette().brush(QPalette::Mid);
    const QRectF box(rect().adjusted(0, qRound(0.5 * metrics.height()), 0, 0));
    const qreal left = box.left(), top = box.top(), right = box.right(), bottom = box.bottom();
    // A corner's arc runs through the middle of its pixels.
    const qreal arc = 2 * kRadius - 1;
    const QRectF topLeft(left + 0.5, top + 0.5, arc, arc);
    const QRectF topRight(right - 2 * kRadius + 0.5, top + 0.5, arc, arc);
    const QRectF bottomLeft(left + 0.5, bottom - 2 * kRadius + 0.5, arc, arc);
    const QRectF bottomRight(right - 2 * kRadius + 0.5, bottom - 2 * kRadius + 0.5, arc, arc);
    // Each side: its straight part, then half of the corner at either end
    // (angles in degrees, counter-clockwise from three o'clock).
    auto side = [&](const QRectF &straight, const QRectF &corner1, int from1, int turn1,
                    const QRectF &corner2, int from2, int turn2) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(line);
        painter.drawRect(straight);
        painter.setPen(QPen(line, 1, Qt::SolidLine, Qt::SquareCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(corner1, from1 * 16, turn1 * 16);
        painter.drawArc(corner2, from2 * 16, turn2 * 16);
    };
    const qreal across = right - left - 2 * kRadius;
    const qreal down = bottom - top - 2 * kRadius;
    side(QRectF(left + kRadius, bottom - 1, across, 1), bottomLeft, -90, -45, bottomRight, -90, 45);
    side(QRectF(right - 1, top + kRadius, 1, down), topRight, 45, -45, bottomRight, 315, 45);
    side(QRectF(left, top + kRadius, 1, down), topLeft, 135, 45, bottomLeft, 180, 45);
    side(QRectF(left + kRadius, top, across, 1), topLeft, 135, -45, topRight, 45, 45);
    painter.restore();

    style()->drawItemText(&painter, title, Qt::TextShowMnemonic | Qt::AlignHCenter | alignment(),
                          palette(), isEnabled(), this->title(), QPalette::WindowText);
}

} // namespace

QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &title, QRect geometry)
{
    auto *frame = new ClassicFrame(title, parent);
    frame->setObjectName(name);
    // The frame and the controls in it are drawn in Qt's standard palette, as
    // they always were (their buttons a lighter grey than the window's), not
    // in the grey palette of the window around them.
    QPalette standard = QApplication::palette();
    standard.setResolveMask(~QPalette::ResolveMask(0));
    frame->setPalette(standard);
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

void nameCombo(QComboBox *combo, const QString &name)
{
    combo->setAccessibleName(name);
    combo->setAccessibleDescription(name);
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
