/*
 * Paints a gradient band with its window's icon and one line of bold text. The band hides itself
 * when made, and showCaption reveals it only if attach has given it a window before. A later
 * setCaption repaints it, refreshes the tooltip and reports the new name to accessibility clients.
 */
#include "ui/caption_bar/captionbar.h"

#include "ui/look.h"

#include <QAccessible>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kPictureSize = 16;
constexpr int kPadding = 3;
} // namespace

CaptionBar::CaptionBar(const QString &storedCaption, qreal pointSize, QWidget *parent)
    : QWidget(parent), m_caption(storedCaption)
{
    QFont captionFont(installedFamily(QStringLiteral("Times New Roman")));
    captionFont.setPointSizeF(pointSize);
    captionFont.setBold(true);
    setFont(captionFont);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(m_caption);
    hide(); // nothing shows until a window attaches the band
}

void CaptionBar::attach(QWidget *window)
{
    m_window = window;
}

void CaptionBar::showCaption()
{
    if (m_window)
        show();
    update();
}

void CaptionBar::setCaption(const QString &caption)
{
    m_caption = caption;
    setToolTip(caption);
    update();
    // A screen reader reads the band by its text.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

QSize CaptionBar::sizeHint() const
{
    // The taller of picture and font sets the height: a font 20 high gives 20 + 2 * 3 = 26, and a
    // small one still gives 22.
    return QSize(kPictureSize, std::max(kPictureSize, fontMetrics().height()) + 2 * kPadding);
}

void CaptionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0.0, QColor(0, 0, 128));
    gradient.setColorAt(1.0, QColor(16, 132, 208));
    painter.fillRect(rect(), gradient);

    const QRect picture(kPadding, (height() - kPictureSize) / 2, kPictureSize, kPictureSize);
    const QIcon icon = m_window ? m_window->windowIcon() : QIcon();
    if (!icon.isNull())
        icon.paint(&painter, picture);

    painter.setPen(Qt::white);
    // right() is the last pixel inside the picture, 3 + 16 - 1 = 18, so the text starts at 18 + 6
    // = 24.
    const QRect textArea = rect().adjusted(picture.right() + 2 * kPadding, 0, -kPadding, 0);
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(m_caption, Qt::ElideRight, textArea.width()));
}
