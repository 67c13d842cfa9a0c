#include "ui/frm15.h"

#include "model/journal.h"
#include "storage/files.h"
#include "ui/controls.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/messages.h"
#include "ui/spoken.h"
#include "ui/twips.h"
#include "ui/windowbody.h"
#include "ui/windows.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// Layout, in twips.
constexpr int kWidth = 9000;
constexpr int kNamesY = 1080;
constexpr int kNamesHeight = 1800;
constexpr int kPreviewY = 3240;
constexpr int kPreviewHeight = 3000;
constexpr int kLineY = 6300;
constexpr int kButtonsY = 6840;
constexpr int kHeight = 7380;

} // namespace

frm15::frm15(frm1 *main) : m_doc(main->document())
{
    QWidget *surface = setUpDialog(this, main,
                                   {QStringLiteral("frm15"), QStringLiteral("Импорт матчей"),
                                    QSize(kWidth, kHeight), std::nullopt, 0})
                           .surface;

    m_txtf = makeEdit(surface, QStringLiteral("txtf"), QRect(840, 120, 6360, 285));
    m_txtf->setAccessibleName(QStringLiteral("Файл CSV"));
    m_txtf->setToolTip(QStringLiteral("Путь к файлу CSV с матчами и результатами"));
    makeBuddy(surface, QStringLiteral("labf"), QStringLiteral("&Файл:"), QRect(120, 150, 675, 255),
              m_txtf);
    QPushButton *cmdr = makeButton(
        surface, QStringLiteral("cmdr"), QStringLiteral("П&рочитать"), QRect(7320, 90, 1560, 375),
        QStringLiteral("Прочитать файл и показать, что будет добавлено"));
    m_labe =
        makeLabel(surface, QStringLiteral("labe"), QString(), QRect(120, 480, kWidth - 240, 255));

    m_grdn = new QTableWidget(0, 2, surface);
    m_grdn->setObjectName(QStringLiteral("grdn"));
    m_grdn->setGeometry(twipsRect(120, kNamesY, kWidth - 240, kNamesHeight));
    m_grdn->setHorizontalHeaderLabels({QStringLiteral("В файле"), QStringLiteral("В таблице")});
    m_grdn->horizontalHeader()->setStretchLastSection(true);
    m_grdn->setColumnWidth(0, twips(4200));
    m_grdn->verticalHeader()->hide();
    m_grdn->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdn->setTabKeyNavigation(false);
    m_grdn->setAccessibleName(QStringLiteral("Названия команд в файле"));
    makeBuddy(surface, QStringLiteral("labn"), QStringLiteral("&Команды, которых нет в таблице:"),
              QRect(120, kNamesY - 255, 6000, 255), m_grdn);

    m_lstp = new QTreeWidget(surface);
    m_lstp->setObjectName(QStringLiteral("lstp"));
    m_lstp->setGeometry(twipsRect(120, kPreviewY, kWidth - 240, kPreviewHeight));
    m_lstp->setHeaderLabels({QStringLiteral("Строка"), QStringLiteral("Тур"),
                             QStringLiteral("Дата"), QStringLiteral("Матч"),
                             QStringLiteral("Счёт")});
    m_lstp->setRootIsDecorated(false);
    m_lstp->setColumnWidth(0, twips(780));
    m_lstp->setColumnWidth(1, twips(600));
    m_lstp->setColumnWidth(2, twips(1200));
    m_lstp->setColumnWidth(3, twips(5000));
    m_lstp->setAccessibleName(QStringLiteral("Что будет добавлено"));
    makeBuddy(surface, QStringLiteral("labv"), QStringLiteral("&Будет добавлено:"),
              QRect(120, kPreviewY - 255, 6000, 255), m_lstp);

    m_labp = makeLabel(surface, QStringLiteral("labp"), QString(),
                       QRect(120, kLineY, kWidth - 240, 480));
    m_labp->setWordWrap(true);
    m_labp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPushButton *cmdi =
        makeButton(surface, QStringLiteral("cmdi"), QStringLiteral("&Импортировать"),
                   QRect(120, kButtonsY, 1800, 375),
                   QStringLiteral("Добавить матчи и результаты файла в таблицу"));
    QPushButton *cmd3 =
        makeButton(surface, QStringLiteral("cmd3"), QStringLiteral("&Закрыть"),
                   QRect(2040, kButtonsY, 1560, 375), QStringLiteral("Закрыть окно"));

    setTabOrder(m_txtf, cmdr);
    setTabOrder(cmdr, m_grdn);
    setTabOrder(m_grdn, m_lstp);
    setTabOrder(m_lstp, cmdi);
    setTabOrder(cmdi, cmd3);
    connect(m_txtf, &QLineEdit::returnPressed, this, &frm15::read);
    connect(cmdr, &QPushButton::clicked, this, &frm15::read);
    connect(cmdi, &QPushButton::clicked, this, &frm15::import);
    connect(cmd3, &QPushButton::clicked, this, &QWidget::close);
    connect(m_doc, &Document::changed, this, &frm15::plan);

    m_labp->setText(QStringLiteral("Укажите файл CSV и нажмите «Прочитать»."));
    m_txtf->setFocus();
    layout()->activate();
}

void frm15::read()
{
    m_read.reset();
    m_plan.reset();
    m_grdn->setRowCount(0);
    m_comn.clear();
    m_lstp->clear();
    m_labe->clear();
    const QString path = m_txtf->text().trimmed();
    const auto refuse = [this](const QString &why) {
        m_labp->setText(QStringLiteral("Файл не прочитан. ") + why);
        messages::warn(this, m_labp->text());
        m_txtf->setFocus();
    };
    if (path.isEmpty()) {
        refuse(QStringLiteral("Укажите путь к файлу CSV."));
        return;
    }
    if (!QFileInfo(path).isFile()) {
        refuse(QStringLiteral("«%1» — не файл или его нет.").arg(path));
        return;
    }
    const Outcome<QByteArray> bytes = readWholeFile(path, kMaxImportBytes);
    if (!bytes.ok()) {
        refuse(bytes.message());
        return;
    }
    const Outcome<CsvImport> imported = readCsvImport(bytes.value());
    if (!imported.ok()) {
        refuse(imported.message());
        return;
    }
    m_read = imported.value();
    m_fileName = QFileInfo(path).fileName();
    int played = 0;
    for (const ImportedRow &row : m_read->rows)
        played += row.played() ? 1 : 0;
    m_labe->setText(QStringLiteral("Кодировка: %1, разделитель «%2»; строк: %3, с результатом: %4.")
                        .arg(m_read->encoding, QString(m_read->separator))
                        .arg(m_read->rows.size())
                        .arg(played));

    const QStringList teams = m_doc->teams();
    const QStringList unknown = unknownTeams(*m_read, m_doc->table());
    m_grdn->setRowCount(static_cast<int>(unknown.size()));
    for (int row = 0; row < unknown.size(); ++row) {
        m_grdn->setItem(row, 0, new QTableWidgetItem(unknown.at(row)));
        auto *combo = new QComboBox(m_grdn);
        combo->setObjectName(indexedName(QStringLiteral("comn"), row + 1));
        nameCombo(combo, unknown.at(row));
        combo->addItem(QStringLiteral("(выберите команду)"));
        combo->addItems(teams);
        m_grdn->setCellWidget(row, 1, combo);
        m_comn << combo;
        connect(combo, &QComboBox::currentIndexChanged, this, &frm15::plan);
    }
    plan();
}

QHash<QString, QString> frm15::chosenNames() const
{
    QHash<QString, QString> names;
    for (int row = 0; row < m_comn.size(); ++row) {
        if (m_comn.at(row)->currentIndex() > 0)
            names.insert(m_grdn->item(row, 0)->text(), m_comn.at(row)->currentText());
    }
    return names;
}

void frm15::plan()
{
    m_plan.reset();
    m_lstp->clear();
    if (!m_read)
        return;
    const QHash<QString, QString> names = chosenNames();
    for (int row = 0; row < m_comn.size(); ++row) {
        if (m_comn.at(row)->currentIndex() <= 0) {
            m_labp->setText(QStringLiteral("Выберите команду таблицы для каждого названия из "
                                           "файла, которого в ней нет, или закройте окно."));
            return;
        }
    }
    const Outcome<ImportPlan> planned = planImport(m_doc->league(), *m_read, names);
    if (!planned.ok()) {
        m_labp->setText(planned.message());
        return;
    }
    m_plan = planned.value();
    m_planRevision = m_doc->revision();
    int played = 0;
    for (int index = 0; index < m_read->rows.size(); ++index) {
        const ImportedRow &row = m_read->rows.at(index);
        const QString score = row.played()
                                  ? QStringLiteral("%1:%2").arg(*row.homeGoals).arg(*row.awayGoals)
                                  : QString();
        played += row.played() ? 1 : 0;
        new QTreeWidgetItem(m_lstp,
                            {QString::number(row.line), QString::number(m_plan->rounds.at(index)),
                             matchDateText(row.date),
                             QStringLiteral("%1 – %2").arg(names.value(row.home, row.home),
                                                           names.value(row.away, row.away)),
                             score});
    }
    m_labp->setText(QStringLiteral("Будет добавлено матчей в журнал: %1; в календаре станет "
                                   "матчей: %2.")
                        .arg(played)
                        .arg(m_plan->league.calendar.size()));
}

QStringList frm15::previewLines() const
{
    QStringList lines;
    for (int top = 0; top < m_lstp->topLevelItemCount(); ++top) {
        const QTreeWidgetItem *line = m_lstp->topLevelItem(top);
        QStringList parts;
        for (int column = 0; column < line->columnCount(); ++column) {
            if (!line->text(column).isEmpty())
                parts << line->text(column);
        }
        lines << parts.join(QLatin1Char(' '));
    }
    return lines;
}

void frm15::import()
{
    if (!m_read) {
        messages::warn(this, QStringLiteral("Импорт не выполнен: сначала прочитайте файл."));
        m_txtf->setFocus();
        return;
    }
    if (!m_plan || m_planRevision != m_doc->revision()) {
        plan();
        if (!m_plan) {
            messages::warn(this, m_labp->text());
            return;
        }
    }
    // The whole file as one step, worked out from the league as it stands.
    const Outcome<ImportPlan> planned = planImport(m_doc->draft(), *m_read, chosenNames());
    if (!planned.ok()) {
        messages::warn(this, planned.message());
        return;
    }
    const League &league = planned.value().league;
    const int matches = static_cast<int>(league.matches.size() - m_doc->league().matches.size());
    m_doc->applyStep(QStringLiteral("импорт «%1»").arg(m_fileName), league);
    // Said in the window the import was opened from, once it is active again.
    QWidget *back = windows::window(14) ? windows::window(14) : windows::window(1);
    spoken::tell(back,
                 spoken::imported(m_fileName, matches, static_cast<int>(league.calendar.size())));
    close();
}
