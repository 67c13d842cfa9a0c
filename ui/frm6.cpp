#include "ui/frm6.h"

#include "ui/twips.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

frm6::frm6(QWidget *main)
{
    QWidget *surface =
        setUpDialog(this, main,
                    {QStringLiteral("frm6"), QStringLiteral("О программе \"Вельмар\" ver. 1.0.0 "),
                     QSize(5535, 4755), std::nullopt})
            .surface;

    QLabel *picture =
        makeLabel(surface, QStringLiteral("Picture1"), QString(), QRect(0, 0, 2415, 2175));
    picture->setPixmap(QPixmap(QStringLiteral(":/velmar/velmar.bmp")));
    picture->setFrameShape(QFrame::Panel);
    picture->setFrameShadow(QFrame::Sunken);

    struct Line {
        const char16_t *name;
        const char16_t *text;
        QRect geometry;
    };
    const Line lines[] = {
        {u"Label1",
         u"Программа «Вельмар» служит для создания и редактирования турнирных таблиц футбольных "
         u"чемпионатов. Это её первая версия, 1.0.0. Пожелания, сообщения об ошибках и недочётах "
         u"присылайте по адресу velmar@example.org.",
         QRect(2400, 0, 3135, 1455)},
        {u"Label2", u"Сайт проекта: velmar.example.org", QRect(2400, 1560, 4575, 375)},
        {u"Label3",
         u"Программу можно свободно и бесплатно копировать, передавать другим и использовать, "
         u"не изменяя её состава.",
         QRect(0, 2280, 5535, 855)},
        {u"Label4",
         u"Автор не несёт ответственности за использование программы \"Вельмар\". Вы используете "
         u"эту программу на свой риск.  ",
         QRect(0, 3120, 5535, 615)},
        {u"Label5", u"© 2026 Проект «Вельмар». Все права защищены.", QRect(0, 3720, 4455, 375)},
    };
    for (const Line &line : lines) {
        QLabel *label = makeLabel(surface, QString::fromUtf16(line.name),
                                  QString::fromUtf16(line.text), line.geometry);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    QPushButton *ok = makeButton(surface, QStringLiteral("Command1"), QStringLiteral("&OK"),
                                 QRect(1920, 4320, 1575, 375));
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    layout()->activate();
}
