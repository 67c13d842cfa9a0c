#include "ui/frm9.h"

#include "model/exactperspective.h"
#include "model/leaders.h"
#include "model/numbers.h"
#include "model/perspective.h"
#include "ui/accessibility.h"
#include "ui/caption_bar/captionbar.h"
#include "ui/controls.h"
#include "ui/document.h"
#include "ui/exactjob.h"
#include "ui/frm1.h"
#include "ui/spinscrollbar.h"
#include "ui/twips.h"
#include "ui/windowbody.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Games per team when the main window has none set.
constexpr int kDefaultGames = 100;
// The games of a perspective are read within these bounds, beyond any the
// spinner offers; anything else counts as no games.
constexpr int kMostGames = 1000;

// The leader lines: for each statistic, the indexes of the labp labels that
// name its most and its least, frame by frame in the order Tab takes them.
struct LeaderLines {
    int key;
    int most;
    int least;
};
constexpr LeaderLines kLeaderLines[] = {
    {MatrixWins, 10, 11},   {MatrixDraws, 20, 21},      {MatrixLosses, 30, 31},
    {MatrixGoalsFor, 1, 2}, {MatrixGoalsAgainst, 3, 4}, {MatrixGoalDifference, 5, 6},
};

// The first leader line, which gives the reason when the table cannot be read.
constexpr int kFirstLeaderLine = kLeaderLines[0].most;

std::pair<int, int> labelsOf(int key)
{
    const auto *lines = std::find_if(std::begin(kLeaderLines), std::end(kLeaderLines),
                                     [key](const LeaderLines &each) { return each.key == key; });
    return {lines->most, lines->least};
}

int progressDelay = 300;

// Said under every answer by the calendar: goals are not foreseen.
const QString kTieNote =
    QStringLiteral("Равных по очкам команд может разделить разница мячей: лучшее место "
                   "считает равенство очков в пользу команды, худшее — против неё.");

QString byCalendarToolTip(bool hasCalendar)
{
    return hasCalendar ? QStringLiteral("Места по оставшимся матчам календаря. ") + kTieNote
                       : QStringLiteral("В таблице нет календаря: по календарю считать не из "
                                        "чего.");
}

struct ColumnFrame {
    const char16_t *name;
    const char16_t *title;
    int y;
    int height;
    std::initializer_list<int> keys;
};

} // namespace

frm9::frm9(frm1 *main) : m_doc(main->document())
{
    const WindowBody body = setUpDialog(this, main,
                                        {QStringLiteral("frm9"), QStringLiteral("Статистика"),
                                         QSize(6195, 7425), QPoint(2730, 810), 9.75},
                                        &m_captionBar);
    m_surface = body.surface;
    m_surfaceSize = m_surface->size();
    // The surface sits in a scroll area that only scrolls when long lists
    // make the window taller than the screen.
    body.layout->removeWidget(m_surface);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_surface);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    body.layout->addWidget(m_scroll);
    buildControls(m_surface);
    load();
}

void frm9::buildControls(QWidget *surface)
{
    QGroupBox *fra1 = makeFrame(surface, QStringLiteral("fra1"), QStringLiteral("Перспектива"),
                                QRect(240, 360, 5655, 1935));
    m_opt1 = makeOption(fra1, QStringLiteral("opt1"), QStringLiteral("Команды"),
                        QRect(120, 360, 1095, 255));
    m_opt2 = makeOption(fra1, QStringLiteral("opt2"), QStringLiteral("Места"),
                        QRect(1320, 360, 855, 255));
    makeLabel(fra1, QStringLiteral("lab1"), QStringLiteral("Игры:"), QRect(3000, 360, 1455, 255));
    m_com1 = makeCombo(fra1, QStringLiteral("com1"), QRect(120, 720, 2055, 315));
    nameCombo(m_com1, QStringLiteral("Команда или место"));
    m_hsck = new SpinScrollBar(fra1);
    m_hsck->setObjectName(QStringLiteral("hsck"));
    m_hsck->setAccessibleName(QStringLiteral("Игры"));
    placeTwips(m_hsck, 3000, 720, 375, 255);
    m_txt1 = makeEdit(fra1, QStringLiteral("txt1"), QRect(3360, 720, 735, 285));
    m_txt1->setAccessibleName(QStringLiteral("Игры"));
    m_txt1->setReadOnly(true);
    m_chkk = new QCheckBox(QStringLiteral("по &календарю"), fra1);
    m_chkk->setObjectName(QStringLiteral("chkk"));
    placeTwips(m_chkk, 4230, 735, 1365, 285);
    m_labrez = makeLabel(fra1, QStringLiteral("labrez"), QString(), QRect(120, 1200, 5295, 615));
    m_labrez->setWordWrap(true);
    m_labrez->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_blocks.push_back({fra1, fra1->geometry(), {{m_labrez, m_labrez->geometry()}}});
    // Shown over the end of the answer's line while a long answer is worked out.
    m_cmdk = makeButton(fra1, QStringLiteral("cmdk"), QStringLiteral("&Прервать"),
                        QRect(4080, 1140, 1335, 375));
    m_cmdk->hide();
    m_job = new ExactJob(this);
    m_patience = new QTimer(this);
    m_patience->setSingleShot(true);

    const ColumnFrame frames[] = {
        {u"Frame1", u"Победы", 2280, 855, {MatrixWins}},
        {u"Frame3", u"Ничьи", 3120, 855, {MatrixDraws}},
        {u"Frame2", u"Поражения", 3960, 855, {MatrixLosses}},
        {u"Frame4",
         u"Мячи",
         4800,
         1815,
         {MatrixGoalsFor, MatrixGoalsAgainst, MatrixGoalDifference}},
    };
    std::vector<QWidget *> leaderLines;
    for (const ColumnFrame &column : frames) {
        QGroupBox *frame =
            makeFrame(surface, QString::fromUtf16(column.name), QString::fromUtf16(column.title),
                      QRect(240, column.y, 5655, column.height));
        int line = 0;
        Block block{frame, frame->geometry(), {}};
        for (int key : column.keys) {
            const auto [most, least] = labelsOf(key);
            for (int index : {most, least}) {
                QLabel *label = makeLabel(frame, indexedName(QStringLiteral("labp"), index),
                                          QString(), QRect(120, 240 + 240 * line++, 5415, 255));
                label->setWordWrap(true);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                // Tab reaches every leader line, read as the text it is; the
                // caret shows where the focus stands.
                label->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
                label->setFocusPolicy(Qt::TabFocus);
                leaderLines.push_back(label);
                m_labp[index] = label;
                block.labels.emplace_back(label, label->geometry());
            }
        }
        m_blocks.push_back(block);
    }
    QPushButton *cmd1 = makeButton(surface, QStringLiteral("cmd1"), QStringLiteral("&Закрыть"),
                                   QRect(2400, 6840, 1455, 375));
    m_cmd1 = cmd1;
    m_cmd1Geometry = cmd1->geometry();

    setTabOrder(m_com1, m_opt1);
    setTabOrder(m_opt1, m_opt2);
    setTabOrder(m_opt2, m_hsck);
    setTabOrder(m_hsck, m_chkk);
    setTabOrder(m_chkk, m_cmdk);
    // The leaders, frame by frame, between the perspective and "Закрыть".
    QWidget *previous = m_cmdk;
    for (QWidget *line : leaderLines) {
        setTabOrder(previous, line);
        previous = line;
    }
    setTabOrder(previous, cmd1);

    connect(cmd1, &QPushButton::clicked, this, &QWidget::close);
    connect(m_opt1, &QRadioButton::clicked, this, &frm9::fillChoices);
    connect(m_opt2, &QRadioButton::clicked, this, &frm9::fillChoices);
    connect(m_com1, QOverload<int>::of(&QComboBox::activated), this, &frm9::compute);
    connect(m_hsck, &SpinScrollBar::spinChanged, this, [this](int value) {
        m_txt1->setText(numberText(value));
        compute();
    });
    connect(m_chkk, &QCheckBox::toggled, this, [this](bool byCalendar) {
        // The games ahead are the calendar's: the spinner has no say.
        m_hsck->setEnabled(!byCalendar);
        m_txt1->setEnabled(!byCalendar);
        compute();
    });
    connect(m_cmdk, &QPushButton::clicked, this, &frm9::stopComputing);
    connect(m_patience, &QTimer::timeout, this, [this] { showProgress(m_done, m_steps); });
    connect(m_job, &ExactJob::progress, this, [this](int done, int steps) {
        m_done = done;
        m_steps = steps;
        if (m_cmdk->isVisible())
            showProgress(done, steps);
    });
    connect(m_doc, &Document::changed, this, &frm9::followCalendar);
    followCalendar();
}

void frm9::setProgressDelay(int milliseconds)
{
    progressDelay = milliseconds;
}

void frm9::followCalendar()
{
    const bool hasCalendar = !m_doc->league().calendar.isEmpty();
    if (!hasCalendar && m_chkk->isChecked())
        m_chkk->setChecked(false);
    m_chkk->setEnabled(hasCalendar);
    m_chkk->setToolTip(byCalendarToolTip(hasCalendar));
}

void frm9::load()
{
    // The caption band, the games spinner, then the leaders; the focus on the
    // choice of team or place.
    m_com1->setFocus();
    m_captionBar->attach(this);
    m_captionBar->showCaption();
    // The figures are those of the table as it stands now, typing included;
    // each statistic works on its own copy of it.
    const Table table = m_doc->draft().table;
    const QString gamesText = table.gamesPerTeam;
    const int most = readGamesPerTeam(gamesText).value_or(kDefaultGames);
    m_hsck->setSpinRange(std::min(1, most), std::max(1, most));
    m_hsck->setSpinValue(1);
    const Outcome<Standings> standings = loadStandings(table);
    if (standings.ok()) {
        for (int key : kLeaderKeys)
            lidery(key, standings.value());
    } else {
        m_labp[kFirstLeaderLine]->setText(standings.message());
        m_labp[kFirstLeaderLine]->setToolTip(standings.message());
    }
    // A line with nothing to say is no Tab stop: when the table cannot be
    // read, the first line alone gives the reason and Tab goes on to "Закрыть".
    for (const auto &[index, label] : m_labp)
        label->setFocusPolicy(label->text().isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    fitTexts();
}

void frm9::lidery(int key, const Standings &standings)
{
    const auto [most, least] = labelsOf(key);
    const LeaderLabels labels = columnLeaders(standings, key);
    for (const auto &[index, text] :
         {std::pair{most, labels.most}, std::pair{least, labels.least}}) {
        m_labp[index]->setText(text);
        m_labp[index]->setToolTip(text);
    }
}

void frm9::fillChoices()
{
    m_com1->clear();
    m_com1->setEditText(QString());
    m_labrez->clear();
    const QStringList teams = m_doc->teams();
    for (int row = 1; row <= teams.size(); ++row)
        m_com1->addItem(m_opt1->isChecked() ? teams.at(row - 1) : numberText(row));
    // The list is there to choose from; nothing is chosen yet.
    m_com1->setCurrentIndex(-1);
    m_com1->setEditText(QString());
}

int frm9::games() const
{
    return static_cast<int>(readWhole(m_txt1->text(), 0, kMostGames).value_or(0));
}

void frm9::compute()
{
    if (!m_opt1->isChecked() && !m_opt2->isChecked())
        return;
    if (m_chkk->isChecked()) {
        computeByCalendar();
        return;
    }
    m_job->cancel();
    m_patience->stop();
    m_cmdk->hide();
    if (m_opt1->isChecked())
        perspkomanda();
    else if (m_opt2->isChecked())
        perspmesto();
}

void frm9::perspkomanda()
{
    showAnswer(perspectiveOfTeam(m_doc->draft().table, m_com1->currentText(), games()));
}

void frm9::perspmesto()
{
    showAnswer(perspectiveOfPlace(m_doc->draft().table, m_com1->currentText(), games()));
}

void frm9::computeByCalendar()
{
    m_job->cancel();
    m_patience->stop();
    m_cmdk->hide();
    const League league = m_doc->draft();
    if (league.calendar.isEmpty()) {
        showAnswer(Outcome<QString>::refusal(byCalendarToolTip(false)));
        return;
    }
    const Outcome<SeasonState> state = remainingSeason(league);
    if (!state.ok()) {
        showAnswer(Outcome<QString>::refusal(state.message()));
        return;
    }
    const int teams = static_cast<int>(state.value().points.size());
    QStringList names;
    for (int row = 1; row <= teams; ++row)
        names << league.table.name(row);
    auto perspective = std::make_shared<const ExactPerspective>(state.value());
    m_done = 0;
    m_steps = m_opt1->isChecked() ? 1 : teams;
    const QString chosen = m_com1->currentText();
    if (m_opt1->isChecked()) {
        const int team = static_cast<int>(names.indexOf(chosen));
        if (team < 0) {
            showAnswer(Outcome<QString>::refusal(
                QStringLiteral("Команда «%1» не найдена в таблице").arg(chosen)));
            return;
        }
        auto range = std::make_shared<PlaceRange>();
        m_job->start(
            1, [perspective, range, team](int) { *range = perspective->range(team); },
            [this, range, chosen] {
                const QString answer =
                    range->best == range->worst
                        ? QStringLiteral("%1 займёт %2 место").arg(chosen).arg(range->best)
                        : QStringLiteral("%1 может занять с %2 по %3 место")
                              .arg(chosen)
                              .arg(range->worst)
                              .arg(range->best);
                showAnswer(Outcome<QString>::success(answer + u'\n' + kTieNote));
            });
    } else {
        const std::optional<long long> place = readWhole(chosen, 1, teams);
        if (!place) {
            showAnswer(
                Outcome<QString>::refusal(QStringLiteral("Выберите место от 1 до %1").arg(teams)));
            return;
        }
        // One flag a team, each written by its own step only.
        auto can = std::make_shared<std::vector<char>>(teams, 0);
        m_job->start(
            teams,
            [perspective, can, place = static_cast<int>(*place)](int team) {
                (*can)[team] = perspective->canFinish(team, place) ? 1 : 0;
            },
            [this, can, names, chosen] {
                QStringList found;
                for (int team = 0; team < names.size(); ++team) {
                    if (can->at(team))
                        found << names.at(team);
                }
                showAnswer(Outcome<QString>::success(
                    chosen + QStringLiteral(" место могут занять ") +
                    found.join(QStringLiteral(", ")) + QStringLiteral(". \n") + kTieNote));
            });
    }
    if (!m_job->running())
        return;
    if (progressDelay > 0)
        m_patience->start(progressDelay);
    else
        showProgress(m_done, m_steps);
}

void frm9::showProgress(int done, int steps)
{
    if (!m_job->running())
        return;
    const QString text =
        steps > 1 ? QStringLiteral("Считается по календарю: %1 из %2 команд").arg(done).arg(steps)
                  : QStringLiteral("Считается по календарю...");
    const bool first = !m_cmdk->isVisible();
    m_labrez->setText(text);
    m_labrez->setToolTip(text);
    m_cmdk->show();
    m_cmdk->raise();
    fitTexts();
    if (first)
        accessibility::announce(this, text);
}

void frm9::stopComputing()
{
    m_job->cancel();
    m_patience->stop();
    m_cmdk->hide();
    m_com1->setFocus();
    showAnswer(Outcome<QString>::success(QStringLiteral("Расчёт по календарю прерван")));
}

void frm9::showAnswer(const Outcome<QString> &answer)
{
    m_patience->stop();
    m_cmdk->hide();
    // Nothing to compute is an answer too: it says why, where the answer stands.
    const QString text = answer.ok() ? answer.value() : answer.message();
    m_labrez->setText(text);
    m_labrez->setToolTip(text);
    fitTexts();
    accessibility::announce(this, text);
}

void frm9::fitTexts()
{
    int below = 0; // how far everything from here down has moved
    for (const Block &block : m_blocks) {
        int grown = 0;
        for (const auto &[label, geometry] : block.labels) {
            const int height = std::max(geometry.height(), label->heightForWidth(geometry.width()));
            label->setGeometry(
                geometry.translated(0, grown).adjusted(0, 0, 0, height - geometry.height()));
            grown += height - geometry.height();
        }
        block.frame->setGeometry(block.frameGeometry.translated(0, below).adjusted(0, 0, 0, grown));
        below += grown;
    }
    m_cmd1->setGeometry(m_cmd1Geometry.translated(0, below));
    const QSize surface = m_surfaceSize + QSize(0, below);
    m_surface->setFixedSize(surface);

    // Taller than the screen leaves room for, the window scrolls, and the
    // scroll area takes the focus so that the keyboard scrolls it too.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Room below the window's top for the title bar, the caption band and the body.
    constexpr int kTitleBar = 40;
    const QRect available = screen->availableGeometry();
    const int top = std::clamp(y() - available.top(), 0, available.height() / 2);
    const int room = available.height() - top - kTitleBar - m_captionBar->height();
    const bool scrolls = surface.height() > room;
    m_scroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
    const int scrollBar = scrolls ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    m_scroll->setFixedSize(surface.width() + scrollBar, std::min(surface.height(), room));
    layout()->activate();
}
