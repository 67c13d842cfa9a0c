#pragma once

#include <QWidget>

class QPlainTextEdit;
class QRadioButton;

// "Помощь": four short help topics.
class frm5 : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNumber = 5;

    explicit frm5(QWidget *main);

    static QString topicText(int topic);

private:
    QPlainTextEdit *m_txthlp = nullptr;
};
