#include "ui/frm7.h"

#include "ui/controls.h"
#include "ui/frm1.h"
#include "ui/frm4.h"
#include "ui/look.h"
#include "ui/splashpicture.h"
#include "ui/twips.h"
#include "ui/version.h"
#include "ui/windows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <utility>

frm7::frm7(const QString &tableFile) : m_tableFile(tableFile)
{
    setObjectName(QStringLiteral("frm7"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowIcon(programIcon());
    paintGrey(this, 255);
    setGeometry(twipsRect(3840, 2595, 4410, 3810));
    setFocusPolicy(Qt::StrongFocus);

    m_image = makeLabel(this, QStringLiteral("Image1"), QString(), QRect(1080, 0, 2340, 2100));
    m_image->setScaledContents(true);
    m_title =
        makeLabel(this, QStringLiteral("lab1"),
                  QStringLiteral("Вельмар          ver. %1").arg(QLatin1String(velmar::kVersion)),
                  QRect(0, 2160, 4335, 1215));
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_author = makeLabel(this, QStringLiteral("Label1"),
                         QStringLiteral("Разработка: команда проекта «Вельмар»"),
                         QRect(0, 3480, 4575, 255));
    for (QLabel *label : {m_image, m_title, m_author})
        label->installEventFilter(this);

    // Making a font is cheap, but the first text measured or drawn reads the
    // system's font configuration: with a picture kept, that and the image
    // label's own picture wait until the splash has been painted.
    const qreal ratio = devicePixelRatioF();
    m_picture = splashpicture::load(splashpicture::path(),
                                    splashpicture::key(this, {m_title->text(), m_author->text()}),
                                    size() * ratio, ratio);
    if (m_picture.isNull())
        letLabelsDraw();

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setSingleShot(true);
    m_timer1.setInterval(3000);
    connect(&m_timer1, &QTimer::timeout, this, &frm7::giveWay);
    m_timer1.start();
}

void frm7::letLabelsDraw()
{
    if (m_labelsDraw)
        return;
    m_labelsDraw = true;
    m_image->setPixmap(ownPicture(QStringLiteral(":/velmar/velmar.bmp"), "bmp"));
    useClassicFont();
    setFont(classicFont());
    QFont titleFont(installedFamily(QStringLiteral("MS Sans Serif")));
    titleFont.setPointSize(24);
    m_title->setFont(titleFont);
}

void frm7::giveWay()
{
    if (m_givenWay)
        return;
    m_givenWay = true;
    m_timer1.stop();
    close();
    useClassicFont();
    frm1 *main = m_main ? windows::openBuilt<frm1>(m_main) : windows::open<frm1>();
    m_main.clear();
    if (!m_tableFile.isEmpty())
        frm4::openGiven(main, m_tableFile);
}

frm7::~frm7()
{
    // Built and never shown: the program ended with the splash.
    delete m_main;
}

void frm7::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull()) {
        QWidget::paintEvent(event);
    } else {
        QPainter painter(this);
        painter.drawImage(QPoint(), m_picture);
    }
    if (!m_painted) {
        m_painted = true;
        // Once this paint has reached the screen.
        QTimer::singleShot(0, this, &frm7::settle);
    }
}

void frm7::settle()
{
    // A table waiting is what its user waits for: the splash goes as soon as
    // the main window is built, drawing its picture until then.
    if (!m_tableFile.isEmpty()) {
        buildMain();
        return;
    }
    // The fonts are read now, while the splash is on the screen; from here
    // on the labels draw themselves.
    const QImage shown = std::exchange(m_picture, QImage());
    letLabelsDraw();
    if (!m_givenWay)
        keepPicture(shown);
    buildMain();
}

void frm7::keepPicture(const QImage &shown)
{
    const QImage drawn = grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (drawn == shown)
        return;
    // A picture kept from before that the key did not tell from this one.
    if (!shown.isNull())
        update();
    // The key taken now: reading the fonts may have renewed the font
    // configuration's caches.
    splashpicture::save(splashpicture::path(),
                        splashpicture::key(this, {m_title->text(), m_author->text()}), drawn);
}

void frm7::buildMain()
{
    if (m_givenWay || m_main || windows::find<frm1>())
        return;
    // The main window is built in the program's font from the start.
    useClassicFont();
    m_main = new frm1;
    // Styled and given its window on the screen now, not when it shows.
    m_main->ensurePolished();
    m_main->winId();
    // A table given to the program is what its user waits for: it is shown
    // as soon as the splash has been seen and the main window is ready.
    if (!m_tableFile.isEmpty())
        giveWay();
}

void frm7::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    giveWay();
}

void frm7::keyPressEvent(QKeyEvent *event)
{
    // Only keys that produce a character: not Shift, not the arrows.
    if (event->text().isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    giveWay();
}

bool frm7::eventFilter(QObject *watched, QEvent *event)
{
    // The picture holds the labels as they were drawn.
    if (event->type() == QEvent::Paint && !m_picture.isNull())
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        giveWay();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frm7::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // However the splash goes, the main window follows it, unless the
    // program is ending.
    if (!windows::exiting())
        giveWay();
}
