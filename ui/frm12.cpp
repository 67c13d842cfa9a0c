#include "ui/frm12.h"

#include "model/crosstable.h"
#include "ui/controls.h"
#include "ui/crosstablemodel.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/messages.h"
#include "ui/printing.h"
#include "ui/twips.h"
#include "ui/windowbody.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableView>

#include <algorithm>

namespace {

// Layout, in twips: twenty teams fit without scrolling at the usual sizes.
constexpr int kWidth = 15000;
constexpr int kHeight = 8400;
constexpr int kGridTop = 420;
constexpr int kGridHeight = 7080;
constexpr int kBottomY = 7620;
// Room beside a cell's text, in pixels.
constexpr int kCellPadding = 12;

} // namespace

frm12::frm12(frm1 *main) : m_doc(main->document())
{
    const WindowBody body = setUpDialog(this, main,
                                        {QStringLiteral("frm12"), QStringLiteral("Шахматка"),
                                         QSize(kWidth, kHeight), std::nullopt, 0});
    QWidget *surface = body.surface;

    QLabel *lab1 = makeLabel(surface, QStringLiteral("lab1"),
                             QStringLiteral("&Результаты матчей дома — по строкам, счёт хозяев "
                                            "первым; столбцы — гости по номерам строк:"),
                             QRect(120, 120, kWidth - 240, 255));
    m_model = new CrossTableModel(this);
    m_grdx = new QTableView(surface);
    m_grdx->setObjectName(QStringLiteral("grdx"));
    m_grdx->setGeometry(twips(120), twips(kGridTop), twips(kWidth - 240), twips(kGridHeight));
    m_grdx->setAccessibleName(QStringLiteral("Шахматка"));
    m_grdx->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdx->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the buttons; the arrows move within it.
    m_grdx->setTabKeyNavigation(false);
    m_grdx->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lab1->setBuddy(m_grdx);

    m_labx = makeLabel(surface, QStringLiteral("labx"), QString(),
                       QRect(120, kBottomY, kWidth - 3840, 615));
    m_labx->setWordWrap(true);
    QPushButton *cmd1 = makeButton(surface, QStringLiteral("cmd1"), QStringLiteral("&Печать..."),
                                   QRect(kWidth - 3600, kBottomY, 1635, 375),
                                   QStringLiteral("Напечатать шахматку"));
    QPushButton *cmd2 =
        makeButton(surface, QStringLiteral("cmd2"), QStringLiteral("&Закрыть"),
                   QRect(kWidth - 1875, kBottomY, 1635, 375), QStringLiteral("Закрыть окно"));
    setTabOrder(m_grdx, cmd1);
    setTabOrder(cmd1, cmd2);
    connect(cmd1, &QPushButton::clicked, this, &frm12::print);
    connect(cmd2, &QPushButton::clicked, this, &QWidget::close);
    connect(m_doc, &Document::changed, this, &frm12::load);

    // The model is filled before the grid takes it: filled under the grid,
    // its reset would have the grid and its headers set up their sections
    // and work out their sizes a second time.
    fill();
    m_grdx->setModel(m_model);
    m_grdx->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grdx->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    placeCursor(QModelIndex());
    m_grdx->setFocus();
}

void frm12::load()
{
    const QModelIndex current = m_grdx->currentIndex();
    fill();
    placeCursor(current);
}

void frm12::fill()
{
    const Outcome<CrossTable> cross = crossTableOf(m_doc->table(), m_doc->league().matches);
    m_refusal = cross.ok() ? QString() : cross.message();
    m_model->setCrossTable(cross.ok() ? cross.value() : CrossTable());

    // One width for every team's column, enough for its widest cell. A
    // season's 380 results are a few dozen different texts, each measured once.
    const QFontMetrics metrics = m_grdx->fontMetrics();
    const CrossTable &shown = m_model->crossTable();
    int width = metrics.horizontalAdvance(QStringLiteral("000"));
    QSet<QString> measured;
    for (const QString &text : m_model->cellTexts()) {
        if (!text.isEmpty() && !measured.contains(text)) {
            measured.insert(text);
            width = std::max(width, metrics.horizontalAdvance(text));
        }
    }
    m_grdx->horizontalHeader()->setDefaultSectionSize(width + kCellPadding);
    m_grdx->verticalHeader()->setDefaultSectionSize(metrics.height() + kCellPadding / 2);

    if (!m_refusal.isEmpty())
        m_labx->setText(m_refusal);
    else if (m_doc->league().matches.isEmpty())
        m_labx->setText(QStringLiteral("В журнале нет матчей: шахматка пуста."));
    else
        m_labx->setText(leftOutNote(shown));
}

void frm12::placeCursor(const QModelIndex &current)
{
    // The cursor stays on the cell it was on, as far as the new grid has it;
    // a new window's starts on the first.
    if (current.isValid() && m_model->rowCount() > 0) {
        m_grdx->setCurrentIndex(
            m_model->index(std::min(current.row(), m_model->rowCount() - 1),
                           std::min(current.column(), m_model->columnCount() - 1)));
    } else if (m_model->rowCount() > 0) {
        m_grdx->setCurrentIndex(m_model->index(0, 0));
    }
}

void frm12::print()
{
    if (!m_refusal.isEmpty()) {
        messages::warn(this, m_refusal);
        return;
    }
    printing::previewCrossTable(this, m_model->crossTable());
}
