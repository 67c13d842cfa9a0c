#include "ui/frm11.h"

#include "model/journal.h"
#include "ui/controls.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/matchtable.h"
#include "ui/messages.h"
#include "ui/spoken.h"
#include "ui/twips.h"
#include "ui/windowbody.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Layout, in twips.
constexpr int kWidth = 8400;
constexpr int kListY = 480;
constexpr int kListHeight = 3600;
constexpr int kFieldsY = 4440;
constexpr int kButtonsY = 4920;
constexpr int kLineY = 5400;
constexpr int kHeight = 6000;

} // namespace

frm11::frm11(frm1 *main) : m_doc(main->document())
{
    QWidget *surface = setUpDialog(this, main,
                                   {QStringLiteral("frm11"), QStringLiteral("Матчи"),
                                    QSize(kWidth, kHeight), std::nullopt, 0})
                           .surface;

    m_txtflt = makeEdit(surface, QStringLiteral("txtflt"), QRect(1200, 120, 3000, 285));
    m_txtflt->setToolTip(QStringLiteral("Показать только матчи команды"));
    m_txtflt->setAccessibleName(QStringLiteral("Команда"));
    makeBuddy(surface, QStringLiteral("labflt"), QStringLiteral("&Команда:"),
              QRect(120, 150, 1035, 255), m_txtflt);

    m_model = new MatchTableModel(this);
    m_lstm = new QTableView(surface);
    m_lstm->setObjectName(QStringLiteral("lstm"));
    m_lstm->setGeometry(twipsRect(120, kListY, kWidth - 240, kListHeight));
    m_lstm->setModel(m_model);
    m_lstm->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstm->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstm->setTabKeyNavigation(false);
    m_lstm->verticalHeader()->hide();
    m_lstm->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_lstm->verticalHeader()->setDefaultSectionSize(twips(255));
    m_lstm->horizontalHeader()->setHighlightSections(false);
    const int columnTwips[] = {555, 495, 1140, 2400, 615, 2400};
    for (int column = 0; column < MatchTableModel::ColumnCount; ++column)
        m_lstm->setColumnWidth(column, twips(columnTwips[column]));
    m_lstm->horizontalHeader()->setStretchLastSection(true);
    m_lstm->setAccessibleName(QStringLiteral("Матчи"));

    const int y = kFieldsY;
    m_comh = makeCombo(surface, QStringLiteral("comh"), QRect(120, y, 2400, 315));
    m_txth = makeEdit(surface, QStringLiteral("txth"), QRect(2640, y, 375, 285));
    makeLabel(surface, QStringLiteral("labs"), QStringLiteral(":"), QRect(3060, y, 120, 255));
    m_txta = makeEdit(surface, QStringLiteral("txta"), QRect(3240, y, 375, 285));
    m_coma = makeCombo(surface, QStringLiteral("coma"), QRect(3720, y, 2400, 315));
    m_txtt = makeEdit(surface, QStringLiteral("txtt"), QRect(6240, y, 495, 285));
    m_txtdt = makeEdit(surface, QStringLiteral("txtdt"), QRect(6840, y, 1440, 285));
    for (QLineEdit *score : {m_txth, m_txta})
        score->setMaxLength(3);
    m_txtt->setMaxLength(3);
    m_txtdt->setMaxLength(10);
    m_txtdt->setToolTip(QStringLiteral("ДД.ММ.ГГГГ"));
    const int labelY = y - 270;
    makeBuddy(surface, QStringLiteral("labh"), QStringLiteral("&Хозяева"),
              QRect(120, labelY, 2400, 255), m_comh);
    makeBuddy(surface, QStringLiteral("labsc"), QStringLiteral("&Счёт"),
              QRect(2640, labelY, 975, 255), m_txth);
    makeBuddy(surface, QStringLiteral("laba"), QStringLiteral("&Гости"),
              QRect(3720, labelY, 2400, 255), m_coma);
    makeBuddy(surface, QStringLiteral("labt"), QStringLiteral("&Тур"),
              QRect(6240, labelY, 555, 255), m_txtt);
    makeBuddy(surface, QStringLiteral("labdt"), QStringLiteral("&Дата"),
              QRect(6840, labelY, 1440, 255), m_txtdt);
    nameCombo(m_comh, QStringLiteral("Хозяева"));
    nameCombo(m_coma, QStringLiteral("Гости"));
    m_txth->setAccessibleName(QStringLiteral("Голы хозяев"));
    m_txta->setAccessibleName(QStringLiteral("Голы гостей"));
    m_txtt->setAccessibleName(QStringLiteral("Тур"));
    m_txtdt->setAccessibleName(QStringLiteral("Дата"));

    QPushButton *cmdi =
        makeButton(surface, QStringLiteral("cmdi"), QStringLiteral("&Исправить"),
                   QRect(120, kButtonsY, 1575, 375), QStringLiteral("Исправить выбранный матч"));
    QPushButton *cmdu =
        makeButton(surface, QStringLiteral("cmdu"), QStringLiteral("&Удалить"),
                   QRect(1920, kButtonsY, 1575, 375), QStringLiteral("Удалить выбранный матч"));
    QPushButton *cmd3 =
        makeButton(surface, QStringLiteral("cmd3"), QStringLiteral("&Закрыть"),
                   QRect(3720, kButtonsY, 1575, 375), QStringLiteral("Закрыть окно"));
    m_labj = makeLabel(surface, QStringLiteral("labj"), QString(),
                       QRect(120, kLineY, kWidth - 240, 480));
    m_labj->setWordWrap(true);
    m_labj->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The list first, where the window opens; the filter after the buttons.
    setTabOrder(m_lstm, m_comh);
    setTabOrder(m_comh, m_txth);
    setTabOrder(m_txth, m_txta);
    setTabOrder(m_txta, m_coma);
    setTabOrder(m_coma, m_txtt);
    setTabOrder(m_txtt, m_txtdt);
    setTabOrder(m_txtdt, cmdi);
    setTabOrder(cmdi, cmdu);
    setTabOrder(cmdu, cmd3);
    setTabOrder(cmd3, m_txtflt);

    connect(m_txtflt, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_model->setFilter(text);
        const int row = m_model->rowOf(m_filledIndex);
        if (row >= 0)
            m_lstm->selectRow(row);
    });
    connect(m_lstm->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frm11::fillFields);
    connect(cmdi, &QPushButton::clicked, this, &frm11::correct);
    connect(cmdu, &QPushButton::clicked, this, &frm11::remove);
    connect(cmd3, &QPushButton::clicked, this, &QWidget::close);
    connect(m_doc, &Document::changed, this, &frm11::load);

    load();
    // The newest match is where a secretary looks first.
    if (m_model->rowCount() > 0)
        m_lstm->selectRow(m_model->rowCount() - 1);
    m_lstm->setFocus();
    layout()->activate();
}

void frm11::load()
{
    const League &league = m_doc->league();
    const int keep = m_filledIndex;
    const QStringList teams = m_doc->teams();
    for (QComboBox *combo : {m_comh, m_coma}) {
        const QString current = combo->currentText();
        combo->clear();
        combo->addItems(teams);
        combo->setCurrentIndex(combo->findText(current));
    }
    m_model->setMatches(league.matches);
    const bool stillThere =
        keep >= 0 && keep < league.matches.size() && league.matches[keep] == m_filled;
    clearFields();
    const int row = stillThere ? m_model->rowOf(keep) : -1;
    if (row >= 0) {
        m_lstm->selectRow(row);
        m_lstm->scrollTo(m_model->index(row, 0));
    }
    const QString unexplained = unexplainedRows(league);
    m_labj->setText(unexplained);
    m_labj->setToolTip(unexplained);
}

void frm11::fillFields()
{
    const int index = m_model->matchIndex(m_lstm->selectionModel()->currentIndex().row());
    if (index < 0) {
        clearFields();
        return;
    }
    const Match &match = m_doc->league().matches[index];
    if (index == m_filledIndex && match == m_filled)
        return;
    m_filledIndex = index;
    m_filled = match;
    m_comh->setCurrentIndex(m_comh->findText(match.home));
    m_coma->setCurrentIndex(m_coma->findText(match.away));
    m_txth->setText(QString::number(match.homeGoals));
    m_txta->setText(QString::number(match.awayGoals));
    m_txtt->setText(roundText(match.round));
    m_txtdt->setText(matchDateText(match.date));
}

void frm11::clearFields()
{
    m_filledIndex = -1;
    for (QComboBox *combo : {m_comh, m_coma})
        combo->setCurrentIndex(-1);
    for (QLineEdit *field : {m_txth, m_txta, m_txtt, m_txtdt})
        field->clear();
}

int frm11::selectedMatch(const QString &notDone)
{
    const QList<Match> &matches = m_doc->league().matches;
    if (matches.isEmpty()) {
        messages::warn(this, notDone + QStringLiteral(": в журнале нет ни одного матча."));
        return -1;
    }
    if (m_filledIndex < 0) {
        messages::warn(this, notDone + QStringLiteral(": выберите матч в списке."));
        m_lstm->setFocus();
        return -1;
    }
    return m_filledIndex;
}

void frm11::correct()
{
    const QString notDone = QStringLiteral("Матч не исправлен");
    const int index = selectedMatch(notDone);
    if (index < 0)
        return;
    Match corrected = m_filled;
    corrected.home = m_comh->currentText();
    corrected.away = m_coma->currentText();
    const std::optional<int> homeGoals = readGoals(m_txth->text());
    const std::optional<int> awayGoals = readGoals(m_txta->text());
    if (!homeGoals || !awayGoals) {
        messages::warn(this, QStringLiteral("%1: счёт должен быть целыми числами от 0 до %2.")
                                 .arg(notDone)
                                 .arg(kMostGoals));
        (homeGoals ? m_txta : m_txth)->setFocus();
        return;
    }
    const std::optional<int> round = readRound(m_txtt->text());
    if (!round) {
        messages::warn(this, QStringLiteral("%1: тур «%2» должен быть целым числом от 1 до %3 "
                                            "или пустым.")
                                 .arg(notDone, m_txtt->text())
                                 .arg(kMostRound));
        m_txtt->setFocus();
        return;
    }
    const std::optional<QDate> date = readMatchDate(m_txtdt->text());
    if (!date) {
        messages::warn(this, QStringLiteral("%1: дата «%2» должна быть днём вида ДД.ММ.ГГГГ "
                                            "или пустой.")
                                 .arg(notDone, m_txtdt->text()));
        m_txtdt->setFocus();
        return;
    }
    corrected.homeGoals = *homeGoals;
    corrected.awayGoals = *awayGoals;
    corrected.round = *round;
    corrected.date = *date;
    if (corrected == m_filled)
        return;
    const Outcome<League> changed = correctMatch(m_doc->draft(), index, corrected);
    if (!changed.ok()) {
        messages::warn(this, changed.message());
        return;
    }
    m_filled = corrected;
    const QString match =
        QStringLiteral("%1 – %2 %3").arg(corrected.home, corrected.away, scoreText(corrected));
    m_doc->applyStep(QStringLiteral("исправление матча ") + match, changed.value());
    spoken::tell(this, spoken::corrected(match));
}

void frm11::remove()
{
    const QString notDone = QStringLiteral("Матч не удалён");
    const int index = selectedMatch(notDone);
    if (index < 0)
        return;
    const Match match = m_filled;
    const QString described =
        QStringLiteral("%1 – %2 %3").arg(match.home, match.away, scoreText(match));
    if (!messages::ask(
            this, QStringLiteral("Удаление матча"),
            QStringLiteral("Удалить матч %1 и забрать его результат из таблицы?").arg(described)))
        return;
    const Outcome<League> changed = deleteMatch(m_doc->draft(), index);
    if (!changed.ok()) {
        messages::warn(this, changed.message());
        return;
    }
    const int row = m_lstm->currentIndex().row();
    m_doc->applyStep(QStringLiteral("удаление матча ") + described, changed.value());
    spoken::tell(this, spoken::removed(described));
    // The match that took its place is the one to look at next.
    if (m_model->rowCount() > 0)
        m_lstm->selectRow(std::min(row, m_model->rowCount() - 1));
}
