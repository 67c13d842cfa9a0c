#pragma once

#include <QTimer>
#include <QWidget>

// The splash window: the first window of the program. After three seconds,
// or at once on a click or a character key, it gives way to the main window,
// which then opens the table file given on the command line, if any.
class frm7 : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNumber = 7;

    explicit frm7(const QString &tableFile = QString());

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveWay();

    QString m_tableFile;
    QTimer m_timer1{this};
    bool m_givenWay = false;
};
