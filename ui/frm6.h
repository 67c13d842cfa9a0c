#pragma once

#include <QWidget>

// "О программе": the program's name, version and terms.
class frm6 : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNumber = 6;

    explicit frm6(QWidget *main);
};
