#include "ui/frm3.h"

#include "model/calendar.h"
#include "model/journal.h"
#include "model/match.h"
#include "ui/accessibility.h"
#include "ui/caption_bar/captionbar.h"
#include "ui/controls.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/messages.h"
#include "ui/twips.h"
#include "ui/windowbody.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {
const QString kFirstTeam = QStringLiteral("1 команда");
const QString kSecondTeam = QStringLiteral("2 команда");
// The height of the calendar's line, in twips.
constexpr int kCalendarLine = 420;
} // namespace

frm3::frm3(frm1 *main) : m_doc(main->document())
{
    CaptionBar *captionBar = nullptr;
    // A table with a calendar gets a line for its fixtures above the teams,
    // and the rest of the window moves down to make room for it.
    const bool calendar = !m_doc->league().calendar.isEmpty();
    const int d = calendar ? kCalendarLine : 0;
    m_surface = setUpDialog(this, main,
                            {QStringLiteral("frm3"), QStringLiteral("Матч"), QSize(5370, 1890 + d),
                             QPoint(1395, 6345), 8.25},
                            &captionBar)
                    .surface;
    m_surface->setMouseTracking(true);
    m_surface->installEventFilter(this);

    QPushButton *cmd1 =
        makeButton(m_surface, QStringLiteral("cmd1"), QStringLiteral("&Добавить"),
                   QRect(120, 360, 1575, 375), QStringLiteral("Добавить результат в таблицу"));
    QPushButton *cmd2 = makeButton(m_surface, QStringLiteral("cmd2"), QStringLiteral("Очистить"),
                                   QRect(1920, 360, 1455, 375), QStringLiteral("Очистить форму"));
    QPushButton *cmd3 = makeButton(m_surface, QStringLiteral("cmd3"), QStringLiteral("&Закрыть"),
                                   QRect(3600, 360, 1575, 375), QStringLiteral("Закрыть окно"));
    m_com1 = makeCombo(m_surface, QStringLiteral("Com1"), QRect(120, 960 + d, 1935, 315));
    nameCombo(m_com1, QStringLiteral("Первая команда"));
    m_com1->setToolTip(kFirstTeam);
    m_txt1 = makeEdit(m_surface, QStringLiteral("txt1"), QRect(2160, 960 + d, 375, 285));
    m_txt1->setAccessibleName(QStringLiteral("Голы первой команды"));
    m_txt1->setMaxLength(3);
    makeLabel(m_surface, QStringLiteral("labr"), QStringLiteral("  :"),
              QRect(2520, 960 + d, 255, 255));
    m_txt2 = makeEdit(m_surface, QStringLiteral("txt2"), QRect(2760, 960 + d, 375, 285));
    m_txt2->setAccessibleName(QStringLiteral("Голы второй команды"));
    m_txt2->setMaxLength(3);
    m_com2 = makeCombo(m_surface, QStringLiteral("Com2"), QRect(3240, 960 + d, 1935, 315));
    nameCombo(m_com2, QStringLiteral("Вторая команда"));
    m_com2->setToolTip(kSecondTeam);
    // The round and the date are optional; a secretary enters a round's
    // matches one after the other, so they stay from one match to the next.
    makeLabel(m_surface, QStringLiteral("labt"), QStringLiteral("Тур"),
              QRect(120, 1350 + d, 375, 255));
    m_txtt = makeEdit(m_surface, QStringLiteral("txtt"), QRect(540, 1320 + d, 495, 285));
    m_txtt->setMaxLength(3);
    m_txtt->setToolTip(QStringLiteral("Тур (можно не указывать)"));
    m_txtt->setAccessibleName(QStringLiteral("Тур"));
    makeLabel(m_surface, QStringLiteral("labdt"), QStringLiteral("Дата"),
              QRect(1200, 1350 + d, 495, 255));
    m_txtdt = makeEdit(m_surface, QStringLiteral("txtdt"), QRect(1740, 1320 + d, 1395, 285));
    m_txtdt->setMaxLength(10);
    m_txtdt->setToolTip(QStringLiteral("Дата ДД.ММ.ГГГГ (можно не указывать)"));
    m_txtdt->setAccessibleName(QStringLiteral("Дата"));
    m_labdob =
        makeLabel(m_surface, QStringLiteral("labdob"), QString(), QRect(120, 1650 + d, 5055, 225));
    for (QLineEdit *score : {m_txt1, m_txt2}) {
        score->setMouseTracking(true);
        score->installEventFilter(this);
    }
    // Enter in a field adds the result, as "&Добавить" does.
    for (QComboBox *team : {m_com1, m_com2})
        team->installEventFilter(this);
    for (QLineEdit *field : {m_txtt, m_txtdt})
        field->installEventFilter(this);

    // The keyboard follows the screen: a team, its score, the other score,
    // the other team, then the buttons.
    setTabOrder(m_com1, m_txt1);
    setTabOrder(m_txt1, m_txt2);
    setTabOrder(m_txt2, m_com2);
    setTabOrder(m_com2, cmd1);
    setTabOrder(cmd1, cmd2);
    setTabOrder(cmd2, cmd3);
    setTabOrder(cmd3, m_txtt);
    setTabOrder(m_txtt, m_txtdt);
    if (calendar) {
        m_comk = makeCombo(m_surface, QStringLiteral("comk"), QRect(1320, 930, 3855, 315));
        m_comk->setEditable(false);
        m_comk->setToolTip(QStringLiteral("Несыгранные матчи календаря по турам"));
        nameCombo(m_comk, QStringLiteral("Матч календаря"));
        makeLabel(m_surface, QStringLiteral("labk"), QStringLiteral("&Календарь"),
                  QRect(120, 960, 1155, 255))
            ->setBuddy(m_comk);
        setTabOrder(m_comk, m_com1);
        connect(m_comk, &QComboBox::activated, this, &frm3::pickFixture);
        connect(m_doc, &Document::changed, this, &frm3::listFixtures);
    }
    connect(cmd1, &QPushButton::clicked, this, &frm3::addResult);
    connect(cmd2, &QPushButton::clicked, this, &frm3::clearForm);
    connect(cmd3, &QPushButton::clicked, this, &QWidget::close);

    // Load: attach the caption band and list the teams in row order.
    captionBar->attach(this);
    captionBar->showCaption();
    const QStringList teams = m_doc->teams();
    m_com1->addItems(teams);
    m_com2->addItems(teams);
    clearForm();
    m_com1->setFocus();
    // The round and date of the last match entered, when it has them.
    if (!m_doc->league().matches.isEmpty()) {
        const Match &last = m_doc->league().matches.last();
        m_txtt->setText(roundText(last.round));
        m_txtdt->setText(matchDateText(last.date));
    }
    if (m_comk) {
        listFixtures();
        m_comk->setFocus();
    }
    layout()->activate();
}

bool frm3::eventFilter(QObject *watched, QEvent *event)
{
    const bool field = watched == m_com1 || watched == m_com2 || watched == m_txt1 ||
                       watched == m_txt2 || watched == m_txtt || watched == m_txtdt;
    if (field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            addResult();
            return true;
        }
    }
    // The team an arrow key chose is said once the key has moved to it: a
    // screen reader stays with the list and does not read its field.
    if ((watched == m_com1 || watched == m_com2) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto *team = static_cast<QComboBox *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            if (event->type() == QEvent::KeyPress)
                m_teamAtKey = team->currentIndex();
            else if (team->currentIndex() != m_teamAtKey && team->currentIndex() >= 0)
                accessibility::announce(this, team->currentText());
        }
    }
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_surface) {
            const auto *move = static_cast<QMouseEvent *>(event);
            // Pointing at the bare window catches the same team named on both sides.
            if (!m_surface->childAt(move->position().toPoint()) &&
                m_com1->currentText() == m_com2->currentText())
                m_com2->setEditText(QString());
        } else if (watched == m_txt1) {
            m_txt1->setToolTip(m_com1->currentText() + QStringLiteral(" - голы"));
        } else if (watched == m_txt2) {
            m_txt2->setToolTip(m_com2->currentText() + QStringLiteral(" - голы"));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frm3::addResult()
{
    // Both fields empty: nothing typed since the last result, such as a
    // second Enter, which would record that match again.
    if (m_txt1->text().trimmed().isEmpty() && m_txt2->text().trimmed().isEmpty()) {
        messages::warn(this, QStringLiteral("Укажите счёт."));
        return;
    }
    const MatchResult match{m_com1->currentText(), m_txt1->text(), m_com2->currentText(),
                            m_txt2->text()};
    const std::optional<int> round = readRound(m_txtt->text());
    if (!round) {
        messages::warn(this, QStringLiteral("Матч не добавлен: тур «%1» должен быть целым числом "
                                            "от 1 до %2 или пустым.")
                                 .arg(m_txtt->text())
                                 .arg(kMostRound));
        m_txtt->setFocus();
        return;
    }
    const std::optional<QDate> date = readMatchDate(m_txtdt->text());
    if (!date) {
        messages::warn(this, QStringLiteral("Матч не добавлен: дата «%1» должна быть днём вида "
                                            "ДД.ММ.ГГГГ или пустой.")
                                 .arg(m_txtdt->text()));
        m_txtdt->setFocus();
        return;
    }
    League league = m_doc->draft();
    const Outcome<Table> updated = applyMatch(league.table, match);
    if (!updated.ok()) {
        messages::warn(this, updated.message());
        return;
    }
    // The table and the journal change in one step, which undo takes back whole.
    league.table = updated.value();
    Match entry = journalEntry(match);
    entry.round = *round;
    entry.date = *date;
    league.matches << entry;
    m_doc->applyStep(QStringLiteral("матч ") + matchText(match), league);
    const QString added = QStringLiteral("Добавлено: ") + matchText(match);
    m_labdob->setText(shortenedNames(match));
    m_labdob->setToolTip(added);
    accessibility::announce(this, added);
    // The next result starts from empty scores, so that a forgotten one is
    // never the last match's; the teams stay for a quick next entry.
    m_txt1->clear();
    m_txt2->clear();
}

QString frm3::shortenedNames(MatchResult match) const
{
    const QString prefix = QStringLiteral("Добавлено: ");
    const QFontMetrics metrics(m_labdob->font());
    const int room = m_labdob->contentsRect().width() -
                     metrics.horizontalAdvance(
                         prefix + matchText({{}, match.firstScore, {}, match.secondScore}));
    const int first = metrics.horizontalAdvance(match.firstTeam);
    const int second = metrics.horizontalAdvance(match.secondTeam);
    if (first + second > room) {
        // A name within half the room stays whole; the rest goes to the other.
        const int half = room / 2;
        if (first <= half) {
            match.secondTeam = metrics.elidedText(match.secondTeam, Qt::ElideRight, room - first);
        } else if (second <= half) {
            match.firstTeam = metrics.elidedText(match.firstTeam, Qt::ElideRight, room - second);
        } else {
            match.firstTeam = metrics.elidedText(match.firstTeam, Qt::ElideRight, half);
            match.secondTeam = metrics.elidedText(match.secondTeam, Qt::ElideRight, room - half);
        }
    }
    return prefix + matchText(match);
}

void frm3::listFixtures()
{
    m_fixtures = unplayedFixtures(m_doc->league());
    m_dateBeforePick = m_txtdt->text();
    m_comk->clear();
    m_comk->addItem(m_fixtures.isEmpty() ? QStringLiteral("(все матчи календаря сыграны)")
                                         : QStringLiteral("(выберите матч)"));
    for (const Fixture &fixture : m_fixtures)
        m_comk->addItem(QStringLiteral("%1 тур: %2").arg(fixture.round).arg(fixtureText(fixture)));
}

void frm3::pickFixture(int index)
{
    if (index < 1 || index > m_fixtures.size())
        return;
    const Fixture &fixture = m_fixtures.at(index - 1);
    m_com1->setEditText(fixture.home);
    m_com2->setEditText(fixture.away);
    m_txtt->setText(roundText(fixture.round));
    // A fixture without a date takes the one the dialog had, not the date
    // of a fixture passed over on the way down the list.
    m_txtdt->setText(fixture.date.isValid() ? matchDateText(fixture.date) : m_dateBeforePick);
}

void frm3::clearForm()
{
    m_txt1->clear();
    m_txt2->clear();
    m_txtt->clear();
    m_txtdt->clear();
    m_com1->setCurrentIndex(-1);
    m_com1->setEditText(kFirstTeam);
    m_com2->setCurrentIndex(-1);
    m_com2->setEditText(kSecondTeam);
    // The placeholders are selected, as a combo box shows a text it is given,
    // so that a team typed into the opened dialog replaces them.
    m_com1->lineEdit()->selectAll();
    m_com2->lineEdit()->selectAll();
}
