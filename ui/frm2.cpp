#include "ui/frm2.h"

#include "model/match.h"
#include "model/numbers.h"
#include "model/table.h"
#include "ui/caption_bar/captionbar.h"
#include "ui/controls.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/messages.h"
#include "ui/spoken.h"
#include "ui/twips.h"
#include "ui/windowbody.h"

#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {
constexpr int kWidth = 4545;
constexpr int kFullHeight = 7965;
constexpr int kRowStep = 355;

// The journal's matches and the calendar's fixtures under the teams' new
// names. A name that rows now renamed differently shared stays as it was:
// its matches cannot tell which team they belong to.
void renameTeams(League &league, const Table &before, const Table &after, int teams)
{
    QHash<QString, QString> renamed;
    QSet<QString> unclear;
    for (int row = 1; row <= teams; ++row) {
        const QString &old = before.name(row);
        const auto known = renamed.constFind(old);
        if (known != renamed.constEnd() && *known != after.name(row))
            unclear.insert(old);
        renamed.insert(old, after.name(row));
    }
    auto rename = [&](QString &team) {
        const auto found = renamed.constFind(team);
        if (found != renamed.constEnd() && !unclear.contains(team))
            team = *found;
    };
    for (Match &match : league.matches) {
        rename(match.home);
        rename(match.away);
    }
    for (Fixture &fixture : league.calendar) {
        rename(fixture.home);
        rename(fixture.away);
    }
}
} // namespace

frm2::frm2(frm1 *main) : m_doc(main->document())
{
    CaptionBar *captionBar = nullptr;
    m_surface = setUpDialog(this, main,
                            {QStringLiteral("frm2"), QStringLiteral("Названия команд"),
                             QSize(kWidth, kFullHeight), QPoint(5175, 345), 9.75},
                            &captionBar)
                    .surface;

    for (int row = 1; row <= kRows; ++row) {
        const int y = 840 + (row - 1) * 360;
        m_lab[row] = makeLabel(m_surface, indexedName(QStringLiteral("lab"), row),
                               QStringLiteral("%1 команда").arg(row), QRect(0, y, 1215, 255));
        m_txtn[row] = makeEdit(m_surface, indexedName(QStringLiteral("txtn"), row),
                               QRect(1320, y, 3135, 285));
        // The "N команда" label names the field beside it.
        m_lab[row]->setBuddy(m_txtn[row]);
    }
    QPushButton *cmd2 =
        makeButton(m_surface, QStringLiteral("cmd2"), QStringLiteral("&Добавить"),
                   QRect(120, 240, 1215, 375), QStringLiteral("Добавить названия в таблицу"));
    QPushButton *cmd1 = makeButton(m_surface, QStringLiteral("cmd1"), QStringLiteral("&Очистить"),
                                   QRect(1560, 240, 1335, 375), QStringLiteral("Очистить форму"));
    QPushButton *cmd3 = makeButton(m_surface, QStringLiteral("cmd3"), QStringLiteral("&Закрыть"),
                                   QRect(3120, 240, 1215, 375), QStringLiteral("Закрыть окно"));
    for (int row = 1; row < kRows; ++row)
        setTabOrder(m_txtn[row], m_txtn[row + 1]);
    setTabOrder(m_txtn[kRows], cmd2);
    setTabOrder(cmd2, cmd1);
    setTabOrder(cmd1, cmd3);
    connect(cmd2, &QPushButton::clicked, this, &frm2::addNames);
    connect(cmd1, &QPushButton::clicked, this, &frm2::clearNames);
    connect(cmd3, &QPushButton::clicked, this, &QWidget::close);

    // Load: attach the caption band, fill the fields, fit the window to the teams.
    captionBar->attach(this);
    captionBar->showCaption();
    load();
}

void frm2::load()
{
    // Hidden fields hold their rows' names too, so that adding after the count
    // has grown never writes empty names over the rows that were hidden.
    const Table &table = m_doc->table();
    for (int row = 1; row <= kRows; ++row)
        m_txtn[row]->setText(table.name(row));
    m_loadedRevision = m_doc->revision();
    const int rows = rowsShown();
    m_surface->setFixedHeight(twips(kFullHeight - (kRows - rows) * kRowStep));
    for (int row = 2; row <= kRows; ++row) {
        m_txtn[row]->setVisible(row <= rows);
        m_lab[row]->setVisible(row <= rows);
    }
    layout()->activate();
}

int frm2::rowsShown() const
{
    // With a count that cannot be used every row is shown, so no name is hidden.
    return readTeamCount(m_doc->proposedTeamCount()).value_or(kRows);
}

void frm2::addNames()
{
    const Outcome<int> teams =
        teamCount(m_doc->proposedTeamCount(), QStringLiteral("Названия не добавлены"));
    if (!teams.ok()) {
        messages::warn(this, teams.message());
        return;
    }
    // The fields were filled for the table as it stood; after a sort, or
    // another table opened or created meanwhile, these names would land on
    // other teams' rows.
    if (m_doc->revision() != m_loadedRevision) {
        messages::warn(this, QStringLiteral("Названия не добавлены: таблица изменилась, пока "
                                            "окно было открыто. Окно показывает её такой, какая "
                                            "она теперь; введите названия ещё раз."));
        load();
        return;
    }
    League league = m_doc->draft();
    Table table = league.table;
    for (int row = 1; row <= teams.value(); ++row)
        table.name(row) = m_txtn[row]->text();
    // Each result goes to the one row of its team's name.
    if (const QStringList repeated = repeatedNames(table, teams.value()); !repeated.isEmpty()) {
        messages::warn(this, QStringLiteral("Названия не добавлены: название «%1» дано не одной "
                                            "команде. Дайте командам разные названия.")
                                 .arg(repeated.first()));
        return;
    }
    renameTeams(league, league.table, table, teams.value());
    league.table = table;
    m_doc->applyStep(QStringLiteral("названия команд"), league);
    spoken::tell(this, spoken::namesAdded());
    m_loadedRevision = m_doc->revision();
}

void frm2::clearNames()
{
    const int rows = rowsShown();
    for (int row = 1; row <= rows; ++row)
        m_txtn[row]->clear();
}
