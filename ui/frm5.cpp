#include "ui/frm5.h"

#include "ui/caption_bar/captionbar.h"
#include "ui/controls.h"
#include "ui/twips.h"
#include "ui/windowbody.h"

#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

QString frm5::topicText(int topic)
{
    switch (topic) {
    case 1:
        return QStringLiteral(
            "Программа <Вельмар> может производить различные сортировки. Если вы нажмёте на "
            "кнопку <сортировать>, то таблица будет сортирована в соответствии с приоритетом "
            "сортировки. Этот приоритет вы установите в соответствии с регламентом турнира, "
            "таблицу которого вы создали. Если вы нажмёте на заголовок столбца, например <И>, "
            "то таблица отсортируется по данному критерию.");
    case 2:
        return QStringLiteral(
            "Если вы узнали результаты какого-нибудь матча, то нажмите на кнопку <матч>, в окне "
            "<матч> выберите команды-участники матча, введите счёт и нажмите кнопку добавить. В "
            "соответствии с результатом, в таблице произойдут изменения. Чтобы таблица снова "
            "стала сортированной, нажмите кнопку <сортировать>. Используя данную возможность, "
            "вам не придётся вручную заполнять клетки таблицы.");
    case 3:
        return QStringLiteral(
            "В окне <статистика> вы можете посмотреть различные статистические данные. В рамке "
            "<перспектива>, если вы выберите какую-нибудь команду и установите количество игр, "
            "то увидите какие места может занять эта команда через установленное количество "
            "игр, при лучшем и худшем исходе. Если вы выберите какое-нибудь место и установите "
            "количество игр, то увидите какие команды могут занять это место через это "
            "количество игр. В других рамках собраны статистические данные на основе таблицы.");
    case 4:
        return QStringLiteral(
            "Ваши таблицы вы можете сохранять в виде файлов <Вельмар> и файлов текстовых "
            "таблиц. Таблицы, сохранённые в виде файлов <Вельмар> (с расширением *.tab), вы "
            "можете в дальнейшем открывать, редактировать и сохранять, но вы не сможете их "
            "напечатать или открыть текстовым редактором. Если вы сохранили вашу таблицу в виде "
            "файла текстовой таблицы (с расширением *.txt), вы сможете в дальнейшем её открыть "
            "этой программой, отредактировать и т.д., но зато вы сможете отрыть вашу таблицу "
            "любым текстовым редактором, например <Блокнот> или <Word>, распечатать и т.д. ");
    case 5:
        return QStringLiteral(
            "По клеткам таблицы можно ходить стрелками, как в электронной таблице: <Home> и "
            "<End> переводят в первую и последнюю клетку строки, <Enter> - в клетку ниже. Если "
            "вы начнёте печатать, число в клетке заменится набранным. Чтобы исправить число, "
            "нажмите <F2>: тогда стрелки влево и вправо двигают курсор внутри клетки, <Enter> "
            "заканчивает правку, а <Esc> возвращает прежнее число.");
    case 6:
        return QStringLiteral(
            "Любое изменение таблицы можно отменить командой <Отменить> в меню <Правка> "
            "(Ctrl+Z) и вернуть командой <Повторить> (Ctrl+Y). В окне <Снятие очков> того же "
            "меню вы можете снять с команды очки и указать причину, например неявку; такая "
            "команда отмечается в таблице. Матчи, которые вы добавили, программа запоминает "
            "вместе с туром и датой. В окне <Матчи> (меню <Турнир>) их можно посмотреть, "
            "исправить счёт или удалить матч, и таблица изменится в соответствии с этим. В "
            "окне <Календарь> того же меню кнопка <Составить> составит туры в один или два "
            "круга по количеству игр, а встречи можно добавлять, переносить и убирать; тогда "
            "в окне <матч> вы выберете несыгранную встречу из списка. В окне <Шахматка> собраны "
            "результаты встреч каждой команды с каждой, шахматку можно "
            "напечатать. В окне <Регламент> вы выберете, как сравнивать команды, набравшие "
            "одинаковое количество очков. <Очки/Мячи/Победы> и <Очки/Победы/Мячи> - это "
            "приоритеты сортировки. <РПЛ> сравнивает сначала личные встречи (очки, победы, "
            "разницу и забитые мячи в них), затем победы, разницу и забитые мячи во всех "
            "матчах. <ФНЛ> - сначала победы, затем личные встречи, разницу и забитые мячи. "
            "<УЕФА, Ла Лига, Серия А> - личные встречи (очки, разницу и забитые мячи в них, "
            "снова среди команд, оставшихся равными), затем разницу и забитые мячи. <АПЛ> - "
            "разницу и забитые мячи, затем личные встречи.");
    default:
        return QString();
    }
}

frm5::frm5(QWidget *main)
{
    CaptionBar *captionBar = nullptr;
    QWidget *surface = setUpDialog(this, main,
                                   {QStringLiteral("frm5"), QStringLiteral("Помощь"),
                                    QSize(6375, 3540), std::nullopt, 8.25},
                                   &captionBar)
                           .surface;

    QLabel *label1 =
        makeLabel(surface, QStringLiteral("Label1"),
                  QStringLiteral("Выберите интересующий вас раздел помощи. Все элементы "
                                 "программы снабжены всплювающими подсказками."),
                  QRect(0, 120, 4815, 375));
    label1->setWordWrap(true);
    struct Topic {
        const char16_t *caption;
        QRect geometry;
    };
    const Topic topics[] = {
        {u"сортировка", QRect(0, 720, 2055, 255)},
        {u"матч", QRect(0, 1080, 1935, 375)},
        {u"статистика", QRect(0, 1560, 1935, 255)},
        {u"сохранение таблиц", QRect(0, 1920, 1935, 375)},
        {u"клавиатура", QRect(0, 2280, 1935, 255)},
        {u"дополнения", QRect(0, 2595, 1935, 255)},
    };
    QRadioButton *options[kTopics] = {};
    for (int topic = 1; topic <= kTopics; ++topic) {
        options[topic - 1] =
            makeOption(surface, QStringLiteral("opt%1").arg(topic),
                       QString::fromUtf16(topics[topic - 1].caption), topics[topic - 1].geometry);
    }
    m_txthlp = new QPlainTextEdit(surface);
    m_txthlp->setObjectName(QStringLiteral("txthlp"));
    m_txthlp->setAccessibleName(QStringLiteral("Текст справки"));
    // The first five topics fit the box; a longer one can be scrolled.
    m_txthlp->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_txthlp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the text for the next topic instead of typing a tab.
    m_txthlp->setTabChangesFocus(true);
    // The text is read, not written: its lines are walked with the keys.
    m_txthlp->setReadOnly(true);
    m_txthlp->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    placeTwips(m_txthlp, 2040, 600, 4215, 2775);
    QPushButton *cmd1 = makeButton(surface, QStringLiteral("cmd1"), QStringLiteral("&Закрыть"),
                                   QRect(120, 2880, 1575, 495));

    setTabOrder(options[0], m_txthlp);
    setTabOrder(m_txthlp, options[1]);
    for (int topic = 2; topic < kTopics; ++topic)
        setTabOrder(options[topic - 1], options[topic]);
    setTabOrder(options[kTopics - 1], cmd1);
    for (int topic = 1; topic <= kTopics; ++topic) {
        connect(options[topic - 1], &QRadioButton::clicked, this,
                [this, topic] { m_txthlp->setPlainText(topicText(topic)); });
    }
    connect(cmd1, &QPushButton::clicked, this, &QWidget::close);

    captionBar->attach(this);
    captionBar->showCaption();
    // The first topic is the first control to take the focus, and so the one chosen.
    options[0]->setFocus();
    options[0]->click();
    layout()->activate();
}
