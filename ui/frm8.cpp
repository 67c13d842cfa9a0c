#include "ui/frm8.h"

#include "model/numbers.h"
#include "ui/caption_bar/captionbar.h"
#include "ui/controls.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/frm2.h"
#include "ui/messages.h"
#include "ui/spinscrollbar.h"
#include "ui/spoken.h"
#include "ui/textfields.h"
#include "ui/twips.h"
#include "ui/windowbody.h"
#include "ui/windows.h"

#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {
// A typed count recomputes the games while it is a number within these
// bounds, far beyond what the spinner offers; anything else leaves them.
constexpr long long kTypedCountLimit = 1000;
} // namespace

frm8::frm8(frm1 *main) : m_main(main)
{
    // This window's caption band is never attached, so it never shows.
    QWidget *surface = setUpDialog(this, main,
                                   {QStringLiteral("frm8"), QStringLiteral("Новая таблица"),
                                    QSize(4530, 3705), std::nullopt, 9.75})
                           .surface;
    buildControls(surface);
    load();
}

void frm8::buildControls(QWidget *surface)
{
    QGroupBox *nameFrame =
        makeFrame(surface, QStringLiteral("Frame1"), QStringLiteral("Название турнира:"),
                  QRect(240, 120, 4095, 615));
    m_txt1 = makeEdit(nameFrame, QStringLiteral("txt1"), QRect(120, 240, 3735, 285));
    m_txt1->setAccessibleName(QStringLiteral("Название турнира"));
    limitTyping(m_txt1, 40);

    QGroupBox *countFrame =
        makeFrame(surface, QStringLiteral("Frame2"), QStringLiteral("Количество команд:"),
                  QRect(240, 720, 4095, 735));
    m_hsck1 = new SpinScrollBar(countFrame);
    m_hsck1->setObjectName(QStringLiteral("hsck1"));
    m_hsck1->setAccessibleName(QStringLiteral("Количество команд"));
    placeTwips(m_hsck1, 120, 360, 495, 255);
    m_txt2 = makeEdit(countFrame, QStringLiteral("txt2"), QRect(600, 360, 855, 285));
    m_txt2->setAccessibleName(QStringLiteral("Количество команд"));
    limitTyping(m_txt2, 2);

    makeFrame(surface, QStringLiteral("Frame3"), QStringLiteral("Количество игр каждой команды:"),
              QRect(240, 1440, 4095, 735));
    m_hsck2 = new SpinScrollBar(surface);
    m_hsck2->setObjectName(QStringLiteral("hsck2"));
    m_hsck2->setAccessibleName(QStringLiteral("Количество игр каждой команды"));
    placeTwips(m_hsck2, 360, 1800, 495, 255);
    m_txt3 = makeEdit(surface, QStringLiteral("txt3"), QRect(840, 1800, 855, 285));
    m_txt3->setAccessibleName(QStringLiteral("Количество игр каждой команды"));
    limitTyping(m_txt3, 2);

    QGroupBox *priorityFrame =
        makeFrame(surface, QStringLiteral("Frame4"), QStringLiteral("Приоритет сортировки:"),
                  QRect(240, 2160, 4095, 615));
    m_opt1 = makeOption(priorityFrame, QStringLiteral("opt1"), QStringLiteral("Очки/Мячи/Победы"),
                        QRect(120, 240, 1935, 255), QStringLiteral("Установить приоритет"));
    m_opt2 = makeOption(priorityFrame, QStringLiteral("opt2"), QStringLiteral("Очки/Победы/Мячи"),
                        QRect(2040, 240, 1815, 255), QStringLiteral("Установить приоритет"));

    m_cmd1 = makeButton(surface, QStringLiteral("cmd1"), QStringLiteral("&OK"),
                        QRect(240, 3120, 1215, 375));
    QPushButton *cmd2 = makeButton(surface, QStringLiteral("cmd2"), QStringLiteral("&Очистить"),
                                   QRect(1680, 3120, 1215, 375));
    QPushButton *cmd3 = makeButton(surface, QStringLiteral("cmd3"), QStringLiteral("&Закрыть"),
                                   QRect(3120, 3120, 1215, 375));

    QWidget *focusOrder[] = {m_cmd1, cmd2,    cmd3,   m_opt2, m_opt1,
                             m_txt1, m_hsck1, m_txt2, m_txt3, m_hsck2};
    for (std::size_t i = 0; i + 1 < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i], focusOrder[i + 1]);
    connect(m_hsck1, &SpinScrollBar::spinChanged, this, &frm8::countChain);
    connect(m_hsck2, &SpinScrollBar::spinChanged, this,
            [this](int value) { m_txt3->setText(numberText(value)); });
    connect(m_txt2, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A count that is no number leaves the games as they are.
        if (const std::optional<long long> count =
                readWhole(text, -kTypedCountLimit, kTypedCountLimit))
            m_txt3->setText(numberText((*count - 1) * 2));
    });
    // A count or games typed into a field moves its spinner there too, quietly,
    // so that the next arrow steps on from what the field shows. Only typing
    // leaves a field modified: the spinners' own chains set the texts.
    connect(m_txt2, &QLineEdit::textChanged, this, [this] {
        if (!m_txt2->isModified())
            return;
        followTyping(m_txt2, m_hsck1);
        followTyping(m_txt3, m_hsck2);
    });
    connect(m_txt3, &QLineEdit::textEdited, this, [this] { followTyping(m_txt3, m_hsck2); });
    connect(m_cmd1, &QPushButton::clicked, this, &frm8::confirm);
    connect(cmd2, &QPushButton::clicked, this, &frm8::clearForm);
    connect(cmd3, &QPushButton::clicked, this, &QWidget::close);
}

void frm8::load()
{
    // The count spinner first, then the games spinner; the focus on OK.
    m_hsck1->setSpinRange(kMinTeams, kMaxTeams);
    m_hsck1->setSpinValue(20);
    m_hsck2->setSpinRange(1, 99);
    m_hsck2->setSpinValue(30);
    m_cmd1->setFocus();
    layout()->activate();
}

void frm8::followTyping(QLineEdit *field, SpinScrollBar *spin)
{
    const std::optional<int> value =
        readExactWhole(field->text(), spin->spinBottom(), spin->spinTop());
    if (!value)
        return;
    const QSignalBlocker quiet(spin);
    spin->setSpinValue(*value);
}

void frm8::countChain(int value)
{
    m_txt2->setText(numberText(value));
    m_hsck2->setSpinValue(2 * value);
    m_txt3->setText(numberText((value - 1) * 2));
}

void frm8::clearForm()
{
    m_txt1->clear();
    m_txt2->setText(QStringLiteral("0"));
    m_txt3->clear();
    clearOptions(m_opt1, m_opt2);
}

void frm8::refuse(const QString &text, bool isError)
{
    messages::show(this, messages::warningTitle(), text,
                   isError ? messages::Icon::Critical : messages::Icon::Warning);
}

void frm8::confirm()
{
    if (m_txt3->text().isEmpty() || m_txt2->text().isEmpty() || m_txt1->text().isEmpty()) {
        refuse(QStringLiteral("Заполните все поля"), true);
        return;
    }
    if (!m_opt1->isChecked() && !m_opt2->isChecked()) {
        refuse(QStringLiteral("Установите приоритет сортировки"), true);
        return;
    }
    const Outcome<int> teams = teamCount(m_txt2->text());
    if (!teams.ok()) {
        refuse(teams.message(), false);
        return;
    }
    const Outcome<int> games = gamesPerTeam(m_txt3->text());
    if (!games.ok()) {
        refuse(games.message(), false);
        return;
    }

    if (!m_main->mayDropTable(this, frm1::Replacement::Create))
        return;
    // A new tournament starts as unchanged, unless the grid it keeps holds
    // results that were never saved: those still count as unsaved at exit.
    Document *document = m_main->document();
    const bool wasSaved = document->isSaved();
    // The grid keeps its cells and names, and so the matches that explain them.
    League league = document->draft();
    Table &table = league.table;
    table.tournament = m_txt1->text();
    table.priority = m_opt1->isChecked() ? Priority::PointsGoalsWins : Priority::PointsWinsGoals;
    table.teamCount = m_txt2->text();
    // Kept as the number it is: "03" is a season of 3 games.
    table.gamesPerTeam = numberText(games.value());
    document->applyStep(QStringLiteral("новая таблица «%1»").arg(table.tournament), league,
                        Document::RowCount::Apply, QString());
    document->setFileName(QString());
    if (wasSaved)
        document->markSaved();
    // The names dialog is open and active before this one closes, so the
    // focus stays with it and the main window, which would close it, never
    // becomes active on the way. One left open shows the new table's teams.
    if (frm2 *names = windows::find<frm2>())
        names->load();
    // Said in the names dialog, once it has the focus.
    spoken::tell(windows::open<frm2>(m_main), spoken::created(table.tournament, teams.value()));
    close();
}
