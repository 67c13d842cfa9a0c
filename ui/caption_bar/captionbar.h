#pragma once

#include <QWidget>

// A decorated caption area across the top of a window: a gradient band with
// the program's small picture and one bold line of text. It offers what the
// windows use of it, named after the operations of the caption control the
// program was designed around (dispatch ids in brackets):
//   attach(window)  [1]  put the window's handle: the band joins that window;
//   showCaption()   [46] draw the band with the current text;
//   setCaption/caption  [6] put and get the text; before any put the text is
//                        the stored caption the band was made with.
class CaptionBar : public QWidget {
    Q_OBJECT

public:
    CaptionBar(const QString &storedCaption, qreal pointSize, QWidget *parent = nullptr);

    void attach(QWidget *window);
    void showCaption();

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QWidget *m_window = nullptr;
};
