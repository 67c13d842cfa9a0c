#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class frm1;

// The splash window: the first window of the program. After three seconds,
// or at once on a click or a character key, it gives way to the main window.
// The main window is built while the splash is up, once the splash is
// painted, so that it shows at once when the splash gives way. Given a table
// file (from the command line, as a file manager starts the program), the
// splash gives way as soon as the main window is built, and the main window
// opens that table before it is first drawn.
//
// Its first paint reads no font: where an earlier start kept a picture of the
// splash (splashpicture.h), the window draws that picture and its labels draw
// nothing until it has been painted; then the fonts are read, the labels
// draw themselves and the picture is kept anew if it has changed; given a
// table, it draws its picture until it gives way. Without a picture the
// splash is drawn as any window. Either way the labels hold their texts from
// the start, so a screen reader hears them.
class QLabel;

class frm7 : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNumber = 7;

    explicit frm7(const QString &tableFile = QString());
    ~frm7() override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveWay();
    void settle();
    void letLabelsDraw();
    void keepPicture(const QImage &shown);
    void buildMain();

    QString m_tableFile;
    QTimer m_timer1{this};
    bool m_givenWay = false;
    bool m_painted = false;
    QLabel *m_image = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_author = nullptr;
    // The picture the window draws in place of itself until it has been
    // painted; null once the labels draw themselves.
    QImage m_picture;
    // Whether the labels draw themselves: fonts set and the image given.
    bool m_labelsDraw = false;
    // The main window, built and not shown yet.
    QPointer<frm1> m_main;
};
