#include "ui/frm14.h"

#include "model/calendar.h"
#include "model/journal.h"
#include "model/roundrobin.h"
#include "ui/controls.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/frm15.h"
#include "ui/messages.h"
#include "ui/spoken.h"
#include "ui/twips.h"
#include "ui/windowbody.h"
#include "ui/windows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <map>

namespace {

// Layout, in twips.
constexpr int kWidth = 8400;
constexpr int kListY = 420;
constexpr int kListHeight = 3600;
constexpr int kFieldsY = 4440;
constexpr int kButtonsY = 4920;
constexpr int kLineY = 5400;
constexpr int kHeight = 6000;

// What a line of the list holds.
constexpr int kFixtureRole = Qt::UserRole;

QTreeWidgetItem *makeLine(QTreeWidgetItem *parent, const QString &what, const QString &score,
                          const QString &date, int fixture = -1)
{
    auto *line = new QTreeWidgetItem(parent, {what, score, date});
    line->setData(0, kFixtureRole, fixture);
    return line;
}

} // namespace

frm14::frm14(frm1 *main) : m_doc(main->document())
{
    QWidget *surface = setUpDialog(this, main,
                                   {QStringLiteral("frm14"), QStringLiteral("Календарь"),
                                    QSize(kWidth, kHeight), std::nullopt, 0})
                           .surface;

    m_lstk = new QTreeWidget(surface);
    m_lstk->setObjectName(QStringLiteral("lstk"));
    m_lstk->setGeometry(twipsRect(120, kListY, kWidth - 240, kListHeight));
    m_lstk->setColumnCount(3);
    m_lstk->setHeaderLabels(
        {QStringLiteral("Тур и матч"), QStringLiteral("Счёт"), QStringLiteral("Дата")});
    m_lstk->setColumnWidth(0, twips(5400));
    m_lstk->setColumnWidth(1, twips(900));
    m_lstk->setRootIsDecorated(false);
    m_lstk->setItemsExpandable(false);
    m_lstk->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstk->setAccessibleName(QStringLiteral("Календарь"));
    makeBuddy(surface, QStringLiteral("labl"), QStringLiteral("&Календарь:"),
              QRect(120, 120, 3000, 255), m_lstk);

    const int y = kFieldsY;
    m_comh = makeCombo(surface, QStringLiteral("comh"), QRect(120, y, 2700, 315));
    m_coma = makeCombo(surface, QStringLiteral("coma"), QRect(2940, y, 2700, 315));
    m_txtt = makeEdit(surface, QStringLiteral("txtt"), QRect(5760, y, 735, 285));
    m_txtdt = makeEdit(surface, QStringLiteral("txtdt"), QRect(6600, y, 1680, 285));
    m_txtt->setMaxLength(3);
    m_txtdt->setMaxLength(10);
    m_txtdt->setToolTip(QStringLiteral("ДД.ММ.ГГГГ (можно не указывать)"));
    const int labelY = y - 270;
    makeBuddy(surface, QStringLiteral("labh"), QStringLiteral("&Хозяева"),
              QRect(120, labelY, 2700, 255), m_comh);
    makeBuddy(surface, QStringLiteral("laba"), QStringLiteral("&Гости"),
              QRect(2940, labelY, 2700, 255), m_coma);
    makeBuddy(surface, QStringLiteral("labt"), QStringLiteral("&Тур"),
              QRect(5760, labelY, 735, 255), m_txtt);
    makeBuddy(surface, QStringLiteral("labdt"), QStringLiteral("Д&ата"),
              QRect(6600, labelY, 1680, 255), m_txtdt);
    nameCombo(m_comh, QStringLiteral("Хозяева"));
    nameCombo(m_coma, QStringLiteral("Гости"));
    m_txtt->setAccessibleName(QStringLiteral("Тур"));
    m_txtdt->setAccessibleName(QStringLiteral("Дата"));

    const struct {
        const char16_t *name;
        const char16_t *text;
        const char16_t *tip;
    } buttons[] = {
        {u"cmds", u"&Составить", u"Составить календарь в один или два круга"},
        {u"cmda", u"&Добавить", u"Добавить матч в календарь"},
        {u"cmdp", u"&Перенести", u"Перенести выбранный матч в указанный тур"},
        {u"cmdu", u"&Удалить", u"Удалить выбранный матч из календаря"},
        {u"cmdm", u"&Импорт...", u"Взять матчи и результаты из файла CSV"},
        {u"cmd3", u"&Закрыть", u"Закрыть окно"},
    };
    QList<QPushButton *> made;
    int x = 120;
    for (const auto &button : buttons) {
        made << makeButton(surface, QString::fromUtf16(button.name),
                           QString::fromUtf16(button.text), QRect(x, kButtonsY, 1260, 375),
                           QString::fromUtf16(button.tip));
        x += 1380;
    }
    m_labk = makeLabel(surface, QStringLiteral("labk"), QString(),
                       QRect(120, kLineY, kWidth - 240, 480));
    m_labk->setWordWrap(true);
    m_labk->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    setTabOrder(m_lstk, m_comh);
    setTabOrder(m_comh, m_coma);
    setTabOrder(m_coma, m_txtt);
    setTabOrder(m_txtt, m_txtdt);
    setTabOrder(m_txtdt, made.first());
    for (int index = 1; index < made.size(); ++index)
        setTabOrder(made.at(index - 1), made.at(index));

    connect(m_lstk, &QTreeWidget::currentItemChanged, this, &frm14::fillFields);
    connect(made.at(0), &QPushButton::clicked, this, &frm14::compose);
    connect(made.at(1), &QPushButton::clicked, this, &frm14::add);
    connect(made.at(2), &QPushButton::clicked, this, &frm14::move);
    connect(made.at(3), &QPushButton::clicked, this, &frm14::remove);
    connect(made.at(4), &QPushButton::clicked, this, [main] { windows::open<frm15>(main); });
    connect(made.at(5), &QPushButton::clicked, this, &QWidget::close);
    connect(m_doc, &Document::changed, this, &frm14::load);

    load();
    m_lstk->setFocus();
    layout()->activate();
}

void frm14::load()
{
    const League &league = m_doc->league();
    const QStringList teams = m_doc->teams();
    for (QComboBox *combo : {m_comh, m_coma}) {
        const QString current = combo->currentText();
        combo->clear();
        combo->addItems(teams);
        combo->setCurrentIndex(combo->findText(current));
        if (combo->currentIndex() < 0)
            combo->setEditText(current);
    }

    const int keep = m_filledIndex;
    const Fixture kept = m_filled;
    const bool stillThere = keep >= 0 && keep < league.calendar.size();
    m_lstk->blockSignals(true);
    m_lstk->clear();
    const CalendarPlay play = calendarPlay(league);
    std::map<int, QTreeWidgetItem *> rounds;
    QTreeWidgetItem *select = nullptr;
    for (int index = 0; index < league.calendar.size(); ++index) {
        const Fixture &fixture = league.calendar.at(index);
        QTreeWidgetItem *&round = rounds[fixture.round];
        if (!round) {
            round = new QTreeWidgetItem(m_lstk, {QStringLiteral("%1 тур").arg(fixture.round)});
            round->setData(0, kFixtureRole, -1);
        }
        const int match = play.matchOf.at(index);
        const QString score = match >= 0 ? scoreText(league.matches.at(match)) : QString();
        QDate date = fixture.date;
        if (match >= 0 && league.matches.at(match).date.isValid())
            date = league.matches.at(match).date;
        QTreeWidgetItem *line =
            makeLine(round, fixtureText(fixture), score, matchDateText(date), index);
        if (stillThere && (index == keep ? fixture == kept : !select && fixture == kept))
            select = line;
    }
    for (const auto &[number, round] : rounds) {
        for (const QString &team : freeTeams(league.calendar, teams, number))
            makeLine(round, QStringLiteral("%1 свободна от игры").arg(team), {}, {});
    }
    if (!play.unplanned.isEmpty()) {
        auto *outside = new QTreeWidgetItem(m_lstk, {QStringLiteral("Вне календаря")});
        outside->setData(0, kFixtureRole, -1);
        for (int index : play.unplanned) {
            const Match &match = league.matches.at(index);
            makeLine(outside, QStringLiteral("%1 – %2").arg(match.home, match.away),
                     scoreText(match), matchDateText(match.date));
        }
    }
    m_lstk->expandAll();
    m_lstk->blockSignals(false);
    m_filledIndex = -1;
    if (select) {
        m_lstk->setCurrentItem(select);
        m_lstk->scrollToItem(select);
    }

    if (league.calendar.isEmpty()) {
        m_labk->setText(QStringLiteral("Календаря нет: «Составить» составит его по числу игр "
                                       "каждой команды, «Добавить» добавит матч."));
    } else {
        const int unplayed = static_cast<int>(unplayedFixtures(league).size());
        m_labk->setText(QStringLiteral("Матчей в календаре: %1, не сыграно: %2.")
                            .arg(league.calendar.size())
                            .arg(unplayed));
    }
}

QStringList frm14::shownLines() const
{
    QStringList lines;
    for (int top = 0; top < m_lstk->topLevelItemCount(); ++top) {
        const QTreeWidgetItem *round = m_lstk->topLevelItem(top);
        lines << round->text(0);
        for (int child = 0; child < round->childCount(); ++child) {
            const QTreeWidgetItem *line = round->child(child);
            QStringList parts{QStringLiteral("·"), line->text(0)};
            for (int column : {1, 2}) {
                if (!line->text(column).isEmpty())
                    parts << line->text(column);
            }
            lines << parts.join(QLatin1Char(' '));
        }
    }
    return lines;
}

void frm14::fillFields()
{
    const QTreeWidgetItem *current = m_lstk->currentItem();
    const int index = current ? current->data(0, kFixtureRole).toInt() : -1;
    const QList<Fixture> &calendar = m_doc->league().calendar;
    if (index < 0 || index >= calendar.size()) {
        m_filledIndex = -1;
        return;
    }
    m_filledIndex = index;
    m_filled = calendar.at(index);
    m_comh->setCurrentIndex(m_comh->findText(m_filled.home));
    m_coma->setCurrentIndex(m_coma->findText(m_filled.away));
    m_txtt->setText(roundText(m_filled.round));
    m_txtdt->setText(matchDateText(m_filled.date));
}

std::optional<Fixture> frm14::fixtureOfFields(const QString &notDone)
{
    const std::optional<int> round = readRound(m_txtt->text());
    if (!round || *round == 0) {
        messages::warn(this, QStringLiteral("%1: тур «%2» должен быть целым числом от 1 до %3.")
                                 .arg(notDone, m_txtt->text())
                                 .arg(kMostRound));
        m_txtt->setFocus();
        return std::nullopt;
    }
    const std::optional<QDate> date = readMatchDate(m_txtdt->text());
    if (!date) {
        messages::warn(this, QStringLiteral("%1: дата «%2» должна быть днём вида ДД.ММ.ГГГГ "
                                            "или пустой.")
                                 .arg(notDone, m_txtdt->text()));
        m_txtdt->setFocus();
        return std::nullopt;
    }
    return Fixture{*round, m_comh->currentText(), m_coma->currentText(), *date};
}

int frm14::selectedFixture(const QString &notDone)
{
    if (m_doc->league().calendar.isEmpty()) {
        messages::warn(this, notDone + QStringLiteral(": в календаре нет ни одного матча."));
        return -1;
    }
    if (m_filledIndex < 0) {
        messages::warn(this, notDone + QStringLiteral(": выберите матч календаря в списке."));
        m_lstk->setFocus();
        return -1;
    }
    return m_filledIndex;
}

void frm14::compose()
{
    League league = m_doc->draft();
    const Outcome<League> composed = composeCalendar(league);
    if (!composed.ok()) {
        messages::warn(this, composed.message());
        return;
    }
    if (!league.calendar.isEmpty() &&
        !messages::ask(this, QStringLiteral("Составление календаря"),
                       QStringLiteral("В таблице уже есть календарь (матчей: %1). Составить "
                                      "новый вместо него?")
                           .arg(league.calendar.size())))
        return;
    if (m_doc->applyStep(QStringLiteral("составление календаря"), composed.value())) {
        const QList<Fixture> &calendar = composed.value().calendar;
        spoken::tell(this, spoken::calendarComposed(calendar.isEmpty() ? 0 : calendar.last().round,
                                                    static_cast<int>(calendar.size())));
    }
}

void frm14::add()
{
    const QString notDone = QStringLiteral("Матч не добавлен в календарь");
    const std::optional<Fixture> fixture = fixtureOfFields(notDone);
    if (!fixture)
        return;
    const Outcome<League> added = addFixture(m_doc->draft(), *fixture);
    if (!added.ok()) {
        messages::warn(this, added.message());
        return;
    }
    // The added fixture is selected, where its round put it.
    m_filled = *fixture;
    m_filledIndex = static_cast<int>(added.value().calendar.lastIndexOf(*fixture));
    m_doc->applyStep(QStringLiteral("матч календаря ") + fixtureText(*fixture), added.value());
    spoken::tell(this, spoken::fixtureAdded(fixtureText(*fixture), fixture->round));
}

void frm14::move()
{
    const QString notDone = QStringLiteral("Матч не перенесён");
    const int index = selectedFixture(notDone);
    if (index < 0)
        return;
    const std::optional<Fixture> to = fixtureOfFields(notDone);
    if (!to)
        return;
    const Outcome<League> moved = moveFixture(m_doc->draft(), index, to->round, to->date);
    if (!moved.ok()) {
        messages::warn(this, moved.message());
        return;
    }
    // The moved fixture stays selected where it now stands.
    m_filled.round = to->round;
    m_filled.date = to->date;
    m_filledIndex = static_cast<int>(moved.value().calendar.indexOf(m_filled));
    m_doc->applyStep(
        QStringLiteral("перенос матча %1 в %2 тур").arg(fixtureText(m_filled)).arg(to->round),
        moved.value());
    spoken::tell(this, spoken::fixtureMoved(fixtureText(m_filled), to->round));
}

void frm14::remove()
{
    const QString notDone = QStringLiteral("Матч не удалён из календаря");
    const int index = selectedFixture(notDone);
    if (index < 0)
        return;
    const League league = m_doc->draft();
    const Fixture fixture = league.calendar.at(index);
    QString question = QStringLiteral("Удалить из календаря матч %1 (%2 тур)?")
                           .arg(fixtureText(fixture))
                           .arg(fixture.round);
    if (calendarPlay(league).matchOf.at(index) >= 0)
        question += QStringLiteral(" Он сыгран: результат останется в журнале вне календаря.");
    if (!messages::ask(this, QStringLiteral("Удаление матча из календаря"), question))
        return;
    const Outcome<League> removed = removeFixture(league, index);
    if (!removed.ok()) {
        messages::warn(this, removed.message());
        return;
    }
    m_filledIndex = -1;
    m_doc->applyStep(QStringLiteral("удаление матча календаря ") + fixtureText(fixture),
                     removed.value());
    spoken::tell(this, spoken::fixtureRemoved(fixtureText(fixture)));
}
