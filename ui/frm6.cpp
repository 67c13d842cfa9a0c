#include "ui/frm6.h"

#include "ui/controls.h"
#include "ui/look.h"
#include "ui/twips.h"
#include "ui/version.h"
#include "ui/windowbody.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

QString aboutTitle()
{
    return QStringLiteral("О программе \"Вельмар\" ver. %1 ").arg(QLatin1String(velmar::kVersion));
}

// The terms the package's copyright file states too.
QString licenceTerms()
{
    return QStringLiteral("Программу можно свободно и бесплатно копировать, передавать другим и "
                          "использовать, не изменяя её состава.");
}

} // namespace

frm6::frm6(QWidget *main)
{
    QWidget *surface =
        setUpDialog(this, main,
                    {QStringLiteral("frm6"), aboutTitle(), QSize(5535, 4755), std::nullopt})
            .surface;

    QLabel *picture =
        makeLabel(surface, QStringLiteral("Picture1"), QString(), QRect(0, 0, 2415, 2175));
    picture->setPixmap(ownPicture(QStringLiteral(":/velmar/velmar.bmp"), "bmp"));
    picture->setFrameShape(QFrame::Panel);
    picture->setFrameShadow(QFrame::Sunken);

    struct Line {
        const char16_t *name;
        QString text;
        QRect geometry;
    };
    const Line lines[] = {
        {u"Label1",
         QStringLiteral("Программа «Вельмар» служит для создания и редактирования турнирных таблиц "
                        "футбольных чемпионатов. Это её первая версия, %1. Пожелания, сообщения "
                        "об ошибках и недочётах присылайте по адресу velmar@example.org.")
             .arg(QLatin1String(velmar::kVersion)),
         QRect(2400, 0, 3135, 1455)},
        {u"Label2", QStringLiteral("Сайт проекта: velmar.example.org"),
         QRect(2400, 1560, 4575, 375)},
        {u"Label3", licenceTerms(), QRect(0, 2280, 5535, 855)},
        {u"Label4",
         QStringLiteral("Автор не несёт ответственности за использование программы \"Вельмар\". Вы "
                        "используете эту программу на свой риск.  "),
         QRect(0, 3120, 5535, 615)},
        {u"Label5", QStringLiteral("© 2026 Проект «Вельмар». Все права защищены."),
         QRect(0, 3720, 4455, 375)},
    };
    for (const Line &line : lines) {
        QLabel *label = makeLabel(surface, QString::fromUtf16(line.name), line.text, line.geometry);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    QPushButton *ok = makeButton(surface, QStringLiteral("Command1"), QStringLiteral("&OK"),
                                 QRect(1920, 4320, 1575, 375));
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    layout()->activate();
}
