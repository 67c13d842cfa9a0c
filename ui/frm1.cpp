#include "ui/frm1.h"

#include "model/columns.h"
#include "model/deductions.h"
#include "model/exactperspective.h"
#include "model/numbers.h"
#include "model/regulation.h"
#include "model/sort.h"
#include "storage/files.h"
#include "storage/tablefile.h"
#include "ui/accessibility.h"
#include "ui/caption_bar/captionbar.h"
#include "ui/controls.h"
#include "ui/document.h"
#include "ui/exactjob.h"
#include "ui/frm10.h"
#include "ui/frm11.h"
#include "ui/frm12.h"
#include "ui/frm13.h"
#include "ui/frm14.h"
#include "ui/frm2.h"
#include "ui/frm3.h"
#include "ui/frm4.h"
#include "ui/frm5.h"
#include "ui/frm6.h"
#include "ui/frm8.h"
#include "ui/frm9.h"
#include "ui/gridaccess.h"
#include "ui/gridkeys.h"
#include "ui/look.h"
#include "ui/messages.h"
#include "ui/printing.h"
#include "ui/remembered.h"
#include "ui/replacing.h"
#include "ui/spinscrollbar.h"
#include "ui/spoken.h"
#include "ui/textfields.h"
#include "ui/twips.h"
#include "ui/windowbody.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Layout, in twips.
constexpr int kClientWidth = 8880;
constexpr int kClientHeight = 7515;
constexpr int kRowPitch = 360;
// The window heights of the count rule include a title bar, a menu bar and
// borders of 690 twips; the rest is the area of the grid.
constexpr int kClassicFrameHeight = 690;
constexpr int kCellWidth = 375;
// The room for a recent table's path in the file menu, in average characters.
constexpr int kRecentPathRoom = 70;

// A header reads as its column's letter, after `indent` blanks that set it
// over the numbers; its button shows the letter alone.
struct HeaderColumn {
    int indent;
    int x;
    int width;
    const char16_t *buttonName;
    const char16_t *toolTip;
    const char16_t *step;
    int key;
    int gridColumn; // the first grid column under the header
};

constexpr HeaderColumn kHeader[frm1::kHeaderColumns] = {
    {3, 5040, 375, u"comi", u"сортировать по играм", u"сортировка по играм", MatrixGames, Games},
    {3, 5520, 375, u"comv", u"сортировать по победам", u"сортировка по победам", MatrixWins, Wins},
    {3, 6000, 375, u"comn", u"сортировать по ничьим", u"сортировка по ничьим", MatrixDraws, Draws},
    {3, 6480, 375, u"comp", u"сортировать по поражениям", u"сортировка по поражениям", MatrixLosses,
     Losses},
    {9, 7080, 975, u"comm", u"сортировать по разнице мячей", u"сортировка по разнице мячей",
     MatrixGoalDifference, GoalsFor},
    {2, 8280, 375, u"como", u"сортировать по очкам", u"сортировка по очкам", MatrixPoints, Points},
};

// Each cell stands under its column's header; the goals header spans both
// goal columns, goals for at its left end and goals against at its right.
constexpr std::array<int, kColumns + 1> cellXs()
{
    std::array<int, kColumns + 1> x{};
    for (const HeaderColumn &header : kHeader) {
        x[header.gridColumn] = header.x;
        if (header.gridColumn == GoalsFor)
            x[GoalsAgainst] = header.x + header.width - kCellWidth;
    }
    return x;
}
constexpr std::array<int, kColumns + 1> kCellX = cellXs();

// A step's name in a menu item: an "&" in a team name is shown, not taken as
// an access key.
QString menuText(const QString &verb, const QString &step)
{
    if (step.isEmpty())
        return verb;
    return verb + QStringLiteral(": ") +
           QString(step).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString text(const char16_t *utf16)
{
    return QString::fromUtf16(utf16);
}

// The colour of the points of a team with a deduction; dark enough to read,
// and a corner mark of the same colour says it without colour too.
const QColor kDeductedColour(170, 0, 0);

// A small triangle in the top right corner of a points cell whose team has
// points deducted, as spreadsheets mark a cell with a note.
class DeductionMark : public QWidget {
public:
    explicit DeductionMark(QLineEdit *cell) : QWidget(cell)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const int side = std::max(5, cell->height() / 4);
        setGeometry(cell->width() - side - 1, 1, side, side);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kDeductedColour);
        painter.drawPolygon(
            QPolygon({QPoint(0, 0), QPoint(width(), 0), QPoint(width(), height())}));
    }
};

// Beside a place number, what is decided about the place: a gold disc for
// the champion, a green triangle up for a place guaranteed, a red one down
// for a place it cannot rise above (both when both are decided).
class DecidedMark : public QWidget {
public:
    explicit DecidedMark(QLabel *number) : QWidget(number->parentWidget())
    {
        const int width = std::max(7, number->height() / 2);
        setGeometry(number->x() - width - 2, number->y(), width, number->height());
        hide();
    }

    void setDecided(const PlaceRange &range, int teams)
    {
        m_range = range;
        m_teams = teams;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const int side = width() - 1;
        const int middle = height() / 2;
        if (m_range.best == 1 && m_range.worst == 1) {
            painter.setBrush(QColor(0xd4, 0xa0, 0x17));
            painter.drawEllipse(QRectF(0.5, middle - side / 2.0, side, side));
            return;
        }
        // One triangle stands in the middle of the row, two one above the other.
        const bool up = m_range.worst < m_teams;
        const bool down = m_range.best > 1;
        const int gap = up && down ? 1 : -side / 2;
        if (up) {
            painter.setBrush(QColor(0x1e, 0x82, 0x32));
            painter.drawPolygon(QPolygon({QPoint(0, middle - gap), QPoint(side, middle - gap),
                                          QPoint(side / 2, middle - gap - side)}));
        }
        if (down) {
            painter.setBrush(QColor(0xc0, 0x20, 0x20));
            painter.drawPolygon(QPolygon({QPoint(0, middle + gap), QPoint(side, middle + gap),
                                          QPoint(side / 2, middle + gap + side)}));
        }
    }

private:
    PlaceRange m_range;
    int m_teams = 0;
};

// The one table file a drag brings, or nothing: a drop opens a table, and
// anything else is not taken.
QString droppedTable(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    return QFileInfo(path).suffix().compare(QStringLiteral("tab"), Qt::CaseInsensitive) == 0
               ? path
               : QString();
}

bool isDrag(const QEvent *event)
{
    return event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
           event->type() == QEvent::Drop;
}

int windowHeightForCount(int teams)
{
    return teams > 12 ? 8205 - (kRows - teams) * 355 : 5365;
}

} // namespace

frm1::frm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frm1"));
    setWindowTitle(QStringLiteral("Вельмар"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(classicFont());
    paintGrey(this, kMainGrey);
    move(twips(1185), twips(960));

    auto *central = new QWidget(this);
    const WindowBody body = buildWindowBody(central, kClientWidth, kClientHeight);
    m_surface = body.surface;
    m_surface->setMouseTracking(true);
    m_surface->installEventFilter(this);
    m_captionBar = new CaptionBar(QStringLiteral("Вельмар"), 8.25, central);
    m_captionBar->setObjectName(QStringLiteral("THBCoolCaption1"));
    body.layout->insertWidget(0, m_captionBar);
    setCentralWidget(central);

    m_doc = new Document(this);
    buildMenu();
    buildPanel(m_surface);
    buildGrid(m_surface);
    new GridKeys(this);
    buildHeader(m_surface);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Load: attach the caption band, then set up the count spinner.
    m_captionBar->attach(this);
    m_captionBar->showCaption();
    m_hsck->setSpinRange(kMinTeams, kMaxTeams);
    m_hsck->setSpinValue(kMaxTeams);
    connect(m_hsck, &SpinScrollBar::spinChanged, this,
            [this](int value) { m_kolvo->setText(numberText(value)); });
    // The document starts as the fresh window shows it: twenty empty rows
    // under the program's name.
    League fresh;
    fresh.table = snapshot();
    m_doc->reset(fresh);
    connect(m_kolvo, &QLineEdit::textChanged, m_doc, &Document::proposeTeamCount);
    m_doc->setTyping({[this] { return editPending(); }, [this] { finishEdits(); }});
    m_exactJob = new ExactJob(this);
    connect(m_doc, &Document::changed, this, &frm1::showDocument);
    connect(m_doc, &Document::changed, this, &frm1::showTitle);
    connect(m_doc, &Document::fileChanged, this, &frm1::showTitle);
    for (int index = 1; index <= kCells; ++index)
        connect(m_txt[index], &QLineEdit::textEdited, this, &frm1::showTitle);
    connect(m_doc, &Document::fileUsed, this, [this](const QString &path) {
        remembered::rememberRecentTable(path);
        showRecentTables();
    });
    showTitle();
    setAcceptDrops(true);
}

void frm1::showTitle()
{
    // Each new title is told to a screen reader, which reads the window's
    // name again: it is set only when it changes.
    const QString path = m_doc->fileName();
    QString title = QStringLiteral("Вельмар");
    if (!path.isEmpty()) {
        // "[*]" is where the unsaved mark goes; one in the name is the name's own.
        const QString name =
            QFileInfo(path).fileName().replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
        title = QStringLiteral("[*]%1 — Вельмар").arg(name);
    }
    if (windowFilePath() != path)
        setWindowFilePath(path);
    if (windowTitle() != title)
        setWindowTitle(title);
    const bool modified = !path.isEmpty() && !m_doc->isSaved();
    if (isWindowModified() != modified)
        setWindowModified(modified);
}

void frm1::showRecentTables()
{
    const QStringList recent = remembered::recentTables();
    const QList<QAction *> items = m_recent->actions();
    const int room = std::min(m_recent->fontMetrics().averageCharWidth() * kRecentPathRoom,
                              screen()->availableGeometry().width() / 2);
    for (int number = 1; number <= items.size(); ++number) {
        QAction *item = items.at(number - 1);
        const bool used = number <= recent.size();
        item->setVisible(used);
        if (!used)
            continue;
        const QString path = recent.at(number - 1);
        // A table that is no longer there stays in the list, not to be chosen.
        const bool there = QFileInfo(path).isFile();
        // A long path is shortened in its middle, where the folders are, so
        // that the menu stays on the screen; the item's tooltip names it whole.
        const QString native = QDir::toNativeSeparators(path);
        QString shown = m_recent->fontMetrics()
                            .elidedText(native, Qt::ElideMiddle, room)
                            .replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (!there)
            shown += QStringLiteral(" (файла нет)");
        item->setText(QStringLiteral("&%1 %2").arg(number).arg(shown));
        item->setToolTip(native);
        item->setData(path);
        item->setEnabled(there);
    }
    m_recent->setEnabled(!recent.isEmpty());
}

void frm1::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("mnufile"));
    auto addItem = [this](QMenu *menu, const QString &name, const QString &caption, auto slot) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addItem(file, QStringLiteral("mnun"), QStringLiteral("&Создать таблицу"), [this] {
        windows::open<frm8>(this);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    addItem(file, QStringLiteral("mnuo"), QStringLiteral("&Открыть таблицу"), [this] {
        windows::open<frm4>(this)->openMode();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // The access keys of this menu are each its own: С, О and П are taken.
    m_recent = file->addMenu(QStringLiteral("Пос&ледние таблицы"));
    m_recent->setObjectName(QStringLiteral("mnurecent"));
    m_recent->menuAction()->setObjectName(QStringLiteral("mnurecent"));
    for (int number = 1; number <= remembered::kRecentTables; ++number) {
        QAction *item = m_recent->addAction(QString());
        item->setObjectName(QStringLiteral("mnurecent%1").arg(number));
        connect(item, &QAction::triggered, this,
                [this, item] { openTable(item->data().toString()); });
    }
    m_recent->setToolTipsVisible(true);
    connect(m_recent, &QMenu::aboutToShow, this, &frm1::showRecentTables);
    showRecentTables();
    addItem(file, QStringLiteral("mnusave"), QStringLiteral("Со&хранить"), [this] {
        save();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addItem(file, QStringLiteral("mnus"), QStringLiteral("С&охранить таблицу"), [this] {
        windows::open<frm4>(this)->saveMode();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QAction *print =
        addItem(file, QStringLiteral("mnup"), QStringLiteral("&Печать таблицы..."), [this] {
            // The page shows what would be saved, so it is refused as a
            // save is when the count is out of step with the rows.
            const Outcome<void> inStep = m_doc->countInStep();
            if (!inStep.ok())
                messages::warn(this, inStep.message());
            else
                printing::preview(this, m_doc->draft().table);
        });
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    addItem(file, QStringLiteral("mnuv"), QStringLiteral("&Выход"), [this] {
        close();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    buildEditMenu();

    // Its access key is one that no menu or button of this window takes.
    QMenu *tournament = menuBar()->addMenu(QStringLiteral("Т&урнир"));
    tournament->setObjectName(QStringLiteral("mnutour"));
    addItem(tournament, QStringLiteral("mnum"), QStringLiteral("&Матчи..."),
            [this] { windows::open<frm11>(this); });
    addItem(tournament, QStringLiteral("mnux"), QStringLiteral("&Шахматка..."),
            [this] { windows::open<frm12>(this); });
    addItem(tournament, QStringLiteral("mnur"), QStringLiteral("&Регламент..."),
            [this] { windows::open<frm13>(this, m_doc); });
    addItem(tournament, QStringLiteral("mnuk"), QStringLiteral("&Календарь..."),
            [this] { windows::open<frm14>(this); });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Помощь"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    addItem(help, QStringLiteral("mnuspr"), QStringLiteral("&Справка"), [this] {
        windows::open<frm5>(this);
    })->setShortcut(QKeySequence(Qt::Key_F1));
    addItem(help, QStringLiteral("mnuop"), QStringLiteral("&О программе"),
            [this] { windows::open<frm6>(this); });
}

void frm1::buildEditMenu()
{
    QMenu *edit = menuBar()->addMenu(QStringLiteral("П&равка"));
    edit->setObjectName(QStringLiteral("mnuedit"));
    struct Item {
        const char16_t *name;
        const char16_t *verb;
        QList<QKeySequence> keys;
        bool undo;
    };
    const Item items[] = {
        {u"mnuotm", u"&Отменить", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, true},
        {u"mnupov",
         u"&Повторить",
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         false},
    };
    for (const Item &item : items) {
        QAction *action = edit->addAction(text(item.verb));
        action->setObjectName(text(item.name));
        action->setShortcuts(item.keys);
        action->setEnabled(false);
        const QString verb = text(item.verb);
        const bool undo = item.undo;
        QUndoStack *steps = m_doc->undoStack();
        connect(steps, undo ? &QUndoStack::undoTextChanged : &QUndoStack::redoTextChanged, action,
                [action, verb](const QString &step) { action->setText(menuText(verb, step)); });
        connect(steps, undo ? &QUndoStack::canUndoChanged : &QUndoStack::canRedoChanged, action,
                &QAction::setEnabled);
        connect(action, &QAction::triggered, this, [this, steps, undo] {
            // Typing not yet recorded is the last step, so it goes back first.
            finishEdits();
            if (undo ? !steps->canUndo() : !steps->canRedo())
                return;
            const QString step = undo ? steps->undoText() : steps->redoText();
            if (undo)
                steps->undo();
            else
                steps->redo();
            spoken::tell(this, undo ? spoken::undone(step) : spoken::redone(step));
        });
    }
    edit->addSeparator();
    QAction *deductions = edit->addAction(QStringLiteral("&Снятие очков..."));
    deductions->setObjectName(QStringLiteral("mnud"));
    connect(deductions, &QAction::triggered, this, [this] { windows::open<frm10>(this); });
}

void frm1::buildPanel(QWidget *surface)
{
    struct Command {
        const char16_t *name;
        const char16_t *caption;
        int y;
        const char16_t *toolTip;
        std::function<void()> action;
    };
    const Command commands[] = {
        {u"cmd3", u"&сортировать", 240, u"Сортировать ", [this] { sortByPriority(); }},
        {u"cmd4", u"&матч", 720, u"Результаты матчей", [this] { windows::open<frm3>(this); }},
        {u"cmd2", u"&названия", 1200, u"Названия команд", [this] { windows::open<frm2>(this); }},
        {u"cmd7", u"с&татистика", 1680, u"Статистические данные", [this] { openStatistics(); }},
        {u"cmd5", u"&очистить", 2160, u"Очистить таблицу", [this] { clearCells(); }},
    };
    for (const Command &command : commands) {
        QPushButton *button = makeButton(surface, text(command.name), text(command.caption),
                                         QRect(0, command.y, 2535, 375), text(command.toolTip));
        connect(button, &QPushButton::clicked, this, command.action);
    }

    QGroupBox *fra1 = makeFrame(surface, QStringLiteral("fra1"),
                                QStringLiteral("Приоритет сортировки:"), QRect(0, 2640, 2415, 855));
    m_opt1 = makeOption(fra1, QStringLiteral("opt1"), QStringLiteral("Очки/Мячи/Победы"),
                        QRect(120, 240, 1935, 255), QStringLiteral("Установить приоритет"));
    m_opt2 = makeOption(fra1, QStringLiteral("opt2"), QStringLiteral("Очки/Победы/Мячи"),
                        QRect(120, 480, 1815, 255), QStringLiteral("Установить приоритет"));
    for (QRadioButton *option : {m_opt1, m_opt2})
        connect(option, &QRadioButton::clicked, this,
                [this] { recordEdits(QStringLiteral("приоритет сортировки")); });

    QGroupBox *fra2 = makeFrame(surface, QStringLiteral("fra2"),
                                QStringLiteral("Количество команд:"), QRect(0, 3480, 2415, 855));
    m_hsck = new SpinScrollBar(fra2);
    m_hsck->setObjectName(QStringLiteral("hsck"));
    m_hsck->setAccessibleName(QStringLiteral("Количество команд"));
    placeTwips(m_hsck, 120, 360, 375, 255);
    m_kolvo = makeEdit(fra2, QStringLiteral("kolvo"), QRect(480, 360, 855, 285));
    m_kolvo->setAccessibleName(QStringLiteral("Количество команд"));
    m_kolvo->setReadOnly(true);
    m_kolvo->setText(QStringLiteral("20"));
    QPushButton *cmd6 =
        makeButton(fra2, QStringLiteral("cmd6"), QStringLiteral(">>>"), QRect(1320, 360, 615, 285));
    // ">>>" says nothing spoken.
    cmd6->setAccessibleName(QStringLiteral("Применить количество команд"));
    connect(cmd6, &QPushButton::clicked, this, [this] {
        const QString count = m_kolvo->text();
        League league = m_doc->draft();
        league.table.teamCount = count;
        m_doc->applyStep(QStringLiteral("количество команд: %1").arg(count), league,
                         Document::RowCount::Apply);
        spoken::tell(this, spoken::teamCount(count.toInt()));
    });

    m_txtgam = makeEdit(surface, QStringLiteral("txtgam"), QRect(2400, 4080, 375, 285));
    m_txtgam->hide();
    connect(m_txtgam, &QLineEdit::editingFinished, this, &frm1::finishEdits);

    auto *line = new QWidget(surface);
    line->setObjectName(QStringLiteral("Line1"));
    line->setGeometry(twips(2760), twips(240), 1, twips(7320 - 240));
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    line->setPalette(palette);
}

void frm1::buildGrid(QWidget *surface)
{
    QFont bold = classicFont(true);
    for (int row = 1; row <= kRows; ++row) {
        const int y = kRowPitch * row;
        m_labnum[row] = makeLabel(surface, indexedName(QStringLiteral("labnum"), row),
                                  QStringLiteral("%1.").arg(row), QRect(3000, y, 255, 255));
        m_labnum[row]->setFont(bold);
        m_lab[row] = makeLabel(surface, indexedName(QStringLiteral("lab"), row), QString(),
                               QRect(3360, y, 1695, 255));
        m_lab[row]->setFont(bold);
        m_teamRow.insert(m_lab[row], row);
        m_labm[row] = makeLabel(surface, indexedName(QStringLiteral("labm"), row),
                                QStringLiteral("  -"), QRect(7440, y, 135, 255));
        for (int column = 1; column <= kColumns; ++column) {
            const int index = Table::cellIndex(row, column);
            QLineEdit *cell = makeEdit(surface, indexedName(QStringLiteral("txt"), index),
                                       QRect(kCellX[column], y, kCellWidth, 285));
            if (column == Points) {
                cell->setFont(bold);
                m_deductionMark[row] = new DeductionMark(cell);
            }
            limitTyping(cell, 3);
            cell->setMouseTracking(true);
            m_cellIndex.insert(cell, index);
            cell->installEventFilter(this);
            connect(cell, &QLineEdit::editingFinished, this, &frm1::finishEdits);
            m_txt[index] = cell;
        }
    }
}

void frm1::buildHeader(QWidget *surface)
{
    QFont bold = classicFont(true);
    for (int i = 1; i <= kHeaderColumns; ++i) {
        const HeaderColumn &column = kHeader[i - 1];
        const QString letter = columnLetter(column.gridColumn);
        QLabel *label = makeLabel(surface, QStringLiteral("labup%1").arg(i),
                                  QString(column.indent, QLatin1Char(' ')) + letter,
                                  QRect(column.x, 0, column.width, 255));
        if (i == kHeaderColumns) // the points, the last column, in bold
            label->setFont(bold);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        m_labup[i] = label;

        QPushButton *button =
            makeButton(surface, text(column.buttonName), letter,
                       QRect(column.x, 0, column.width, 255), text(column.toolTip));
        button->setFont(bold);
        button->hide();
        const int key = column.key;
        const QString step = text(column.step);
        connect(button, &QPushButton::clicked, this,
                [this, key, step] { sortirovka(key, MatrixNoKey, MatrixNoKey, step); });
        m_headerButton[i] = button;
    }
}

bool frm1::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A file dragged onto a cell is a table to open, not text for the cell.
    if (isDrag(event) && cellIndexOf(watched) &&
        static_cast<QDropEvent *>(event)->mimeData()->hasUrls()) {
        if (type == QEvent::DragEnter)
            dragEnterEvent(static_cast<QDragEnterEvent *>(event));
        else if (type == QEvent::DragMove)
            dragMoveEvent(static_cast<QDragMoveEvent *>(event));
        else
            dropEvent(static_cast<QDropEvent *>(event));
        return true;
    }
    if (type == QEvent::ShortcutOverride && cellIndexOf(watched)) {
        // Ctrl+Z in a cell undoes the typing there; with none left to undo it
        // is the table's undo, and the same for redo.
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto *cell = static_cast<QLineEdit *>(watched);
        const QKeySequence pressed(key->keyCombination());
        const bool undo = pressed == QKeySequence(Qt::CTRL | Qt::Key_Z);
        const bool redo = pressed == QKeySequence(Qt::CTRL | Qt::Key_Y) ||
                          pressed == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        if ((undo && !cell->isUndoAvailable()) || (redo && !cell->isRedoAvailable()))
            return true;
    }
    if (type == QEvent::MouseMove || type == QEvent::Enter) {
        if (watched == m_surface && type == QEvent::MouseMove) {
            // Only the bare surface hides the header buttons, not the controls on it.
            const auto *move = static_cast<QMouseEvent *>(event);
            if (!m_surface->childAt(move->position().toPoint()))
                showHeaderButton(0);
        }
        for (int i = 1; i <= kHeaderColumns; ++i) {
            if (watched == m_labup[i])
                showHeaderButton(i);
        }
        if (type == QEvent::MouseMove) {
            if (const int cell = cellIndexOf(watched))
                setCellToolTip(cell);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frm1::showHeaderButton(int index)
{
    for (int i = 1; i <= kHeaderColumns; ++i)
        m_headerButton[i]->setVisible(i == index);
}

void frm1::setCellToolTip(int index)
{
    const int teams = readTeamCount(m_kolvo->text()).value_or(0);
    QString name;
    int baseRow = teams + 1;
    for (int row = 1; row <= teams; ++row) {
        if (kColumns * (row - 1) < index && index <= kColumns * row) {
            name = m_lab[row]->text();
            baseRow = row;
            break;
        }
    }
    const int column = index - kColumns * (baseRow - 1);
    QLineEdit *cell = m_txt[index];
    QString tip = name + QStringLiteral(" - ") + columnWord(column);
    // A text too long for its cell is read whole here.
    if (cell->fontMetrics().horizontalAdvance(cell->text()) > textRoom(cell))
        tip += QStringLiteral(": ") + cell->text();
    if (column == Points && baseRow <= teams && m_deductions[baseRow - 1].deducts())
        tip += QLatin1Char('\n') + deductionText(m_deductions[baseRow - 1]);
    cell->setToolTip(tip);
}

Table frm1::snapshot() const
{
    Table table;
    for (int index = 1; index <= kCells; ++index)
        table.cell(index) = m_txt[index]->text();
    for (int row = 1; row <= kRows; ++row)
        table.name(row) = m_lab[row]->text();
    table.deductions = m_deductions;
    table.teamCount = m_kolvo->text();
    table.gamesPerTeam = m_txtgam->text();
    table.priority = m_opt1->isChecked()   ? Priority::PointsGoalsWins
                     : m_opt2->isChecked() ? Priority::PointsWinsGoals
                                           : Priority::None;
    table.tournament = m_captionBar->caption();
    return table;
}

void frm1::showTable(const Table &table)
{
    auto setIfChanged = [](auto *control, const QString &value) {
        if (control->text() != value)
            control->setText(value);
    };
    const gridaccess::QuietWrite quiet(this);
    for (int index = 1; index <= kCells; ++index) {
        QLineEdit *cell = m_txt[index];
        if (cell->text() != table.cell(index)) {
            cell->setText(table.cell(index));
            // A text wider than its cell shows its beginning: "-12345", not "12345".
            cell->setCursorPosition(0);
        }
    }
    for (int row = 1; row <= kRows; ++row)
        setIfChanged(m_lab[row], table.name(row));
    if (m_deductions != table.deductions)
        showDeductions(std::exchange(m_deductions, table.deductions));
    setIfChanged(m_kolvo, m_doc->proposedTeamCount());
    setIfChanged(m_txtgam, table.gamesPerTeam);
    switch (table.priority) {
    case Priority::PointsGoalsWins:
        m_opt1->setChecked(true);
        break;
    case Priority::PointsWinsGoals:
        m_opt2->setChecked(true);
        break;
    case Priority::None:
        clearOptions(m_opt1, m_opt2);
        break;
    }
    if (m_captionBar->caption() != table.tournament)
        m_captionBar->setCaption(table.tournament);
    followCount();
}

void frm1::followCount()
{
    // The spinner stands where the count does, so that its next step is
    // one team more or less than the table has, not than it once had.
    if (const std::optional<int> teams = readTeamCount(m_kolvo->text())) {
        const QSignalBlocker quiet(m_hsck);
        m_hsck->setSpinValue(*teams);
    }
}

void frm1::showDocument()
{
    // Rows that go are hidden before the table is written and rows that come
    // are shown after it, so that a screen reader, which is told only of the
    // rows shown, hears of no row that is not in use.
    if (m_doc->rowsShown() < m_rowsShown)
        showRows(m_doc->rowsShown());
    showTable(m_doc->table());
    showRows(m_doc->rowsShown());
    // After the rows shown, which alone are named.
    accessibility::nameCells(this);
    showPlaceReasons();
    followDecidedPlaces();
}

Table frm1::typedTable() const
{
    // The spinner alone changes nothing until ">>>" applies its count.
    Table typed = snapshot();
    typed.teamCount = m_doc->table().teamCount;
    return typed;
}

bool frm1::editPending() const
{
    return typedTable() != m_doc->table();
}

void frm1::recordEdits(const QString &what)
{
    if (!editPending())
        return;
    League league = m_doc->league();
    league.table = snapshot();
    // A plain priority chosen with the option buttons takes the place of a
    // named regulation.
    if (league.table.priority != m_doc->table().priority)
        league.regulation = 0;
    m_recordingEdits = true;
    m_doc->applyStep(what, league);
    m_recordingEdits = false;
    forgetTypingHistory();
}

void frm1::finishEdits()
{
    if (m_recordingEdits || !editPending())
        return;
    QString what = QStringLiteral("правка таблицы");
    const Table now = typedTable();
    const Table &stepped = m_doc->table();
    int changed = 0;
    int lastChanged = 0;
    for (int index = 1; index <= kCells; ++index) {
        if (now.cell(index) != stepped.cell(index)) {
            ++changed;
            lastChanged = index;
        }
    }
    Table cellsOnly = stepped;
    cellsOnly.cells = now.cells;
    if (changed == 1 && cellsOnly == now) {
        const int row = Table::cellRow(lastChanged);
        const int column = Table::cellColumn(lastChanged);
        what = QStringLiteral("правка ячейки: %1, %2")
                   .arg(rowDescription(row, now.name(row)), columnWord(column));
    }
    recordEdits(what);
}

void frm1::forgetTypingHistory()
{
    // Typing that became a step is undone by the table's undo from now on,
    // not once more by the cell's own.
    for (int index = 1; index <= kCells; ++index) {
        QLineEdit *cell = m_txt[index];
        if (cell->isUndoAvailable() || cell->isRedoAvailable()) {
            const int cursor = cell->cursorPosition();
            cell->setText(cell->text());
            cell->setCursorPosition(cursor);
        }
    }
}

bool frm1::mayDropTable(QWidget *asker, Replacement replacement)
{
    if (m_doc->isSaved())
        return true;
    const QString file = m_doc->fileName();
    QString question =
        file.isEmpty()
            ? QStringLiteral("Таблица не сохранена. ")
            : QStringLiteral("Таблица «%1» не сохранена. ").arg(QFileInfo(file).fileName());
    switch (replacement) {
    case Replacement::Exit:
        question += QStringLiteral("Сохранить её перед выходом?");
        break;
    case Replacement::Open:
        question += QStringLiteral("Сохранить её, прежде чем открыть другую?");
        break;
    case Replacement::Create:
        question += QStringLiteral("Сохранить её, прежде чем создать новую?");
        break;
    }
    switch (messages::askToSave(asker, QStringLiteral("Вельмар"), question)) {
    case messages::Choice::Save:
        return save();
    case messages::Choice::Discard:
        return true;
    case messages::Choice::Cancel:
        break;
    }
    return false;
}

bool frm1::save()
{
    const QString path = m_doc->fileName();
    if (path.isEmpty()) {
        windows::open<frm4>(this)->saveTableMode();
        return false;
    }
    const Outcome<void> inStep = m_doc->countInStep();
    if (!inStep.ok()) {
        messages::warn(this, inStep.message());
        return false;
    }
    // What was typed into a cell is saved as a step of its own.
    const Outcome<QByteArray> bytes = writeTableFile(m_doc->draft());
    Outcome<void> written = Outcome<void>::success();
    if (!bytes.ok())
        written = bytes.refusal();
    else if (!mayReplaceChanged(this, *m_doc, path))
        return false;
    else
        written = writeWholeFile(path, bytes.value());
    if (!written.ok()) {
        messages::warn(this, messages::notDone(QStringLiteral("Таблица не сохранена в файл"), path,
                                               written.message()));
        return false;
    }
    m_doc->setFileName(path);
    m_doc->markSaved();
    spoken::tell(this, spoken::saved(path));
    return true;
}

bool frm1::openTable(const QString &path)
{
    if (!mayDropTable(this, Replacement::Open))
        return false;
    if (!frm4::openGiven(this, path))
        return false;
    spoken::tell(this, spoken::opened(path));
    return true;
}

void frm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedTable(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frm1::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedTable(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void frm1::dropEvent(QDropEvent *event)
{
    const QString path = droppedTable(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The program that dragged the file waits until the drop is over: the
    // questions and messages of opening come after it.
    QTimer::singleShot(0, this, [this, path] { openTable(path); });
}

void frm1::showDeductions(const std::array<Deduction, kRows> &shown)
{
    for (int row = 1; row <= kRows; ++row) {
        if (m_deductions[row - 1] == shown[row - 1])
            continue;
        const bool deducted = m_deductions[row - 1].deducts();
        QLineEdit *points = m_txt[Table::cellIndex(row, Points)];
        QPalette palette = points->palette();
        palette.setColor(QPalette::Text, deducted
                                             ? kDeductedColour
                                             : QApplication::palette(points).color(QPalette::Text));
        points->setPalette(palette);
        m_deductionMark[row]->setVisible(deducted);
        describeRow(row);
    }
}

void frm1::describeRow(int row)
{
    // A screen reader hears, after the place, the row's deduction on its
    // points and what is decided about the place on every cell.
    const bool deducted = m_deductions[row - 1].deducts();
    for (int column = 1; column <= kColumns; ++column) {
        QStringList notes;
        if (column == Points && deducted)
            notes << deductionText(m_deductions[row - 1]);
        if (!m_decided[row].isEmpty())
            notes << m_decided[row];
        const QString description =
            accessibility::cellDescription(row, notes.join(QStringLiteral(", ")));
        QLineEdit *cell = m_txt[Table::cellIndex(row, column)];
        // Qt tells a screen reader of every new description, needed or not.
        if (cell->accessibleDescription() != description)
            cell->setAccessibleDescription(description);
    }
}

void frm1::setRowVisible(int row, bool visible)
{
    m_labnum[row]->setVisible(visible);
    m_lab[row]->setVisible(visible);
    m_labm[row]->setVisible(visible);
    if (m_decidedMark[row])
        m_decidedMark[row]->setVisible(visible && !m_decided[row].isEmpty());
    for (int column = 1; column <= kColumns; ++column)
        m_txt[Table::cellIndex(row, column)]->setVisible(visible);
}

void frm1::showRows(int rows)
{
    if (rows == m_rowsShown)
        return;
    m_rowsShown = rows;
    for (int row = 2; row <= kRows; ++row)
        setRowVisible(row, row <= rows);
    m_surface->setFixedHeight(twips(windowHeightForCount(rows) - kClassicFrameHeight));
    centralWidget()->layout()->activate();
    layout()->activate();
}

int frm1::clientHeight() const
{
    return m_surface->height();
}

bool frm1::sortirovka(int par, int par2, int par3, const QString &what)
{
    League league = m_doc->draft();
    const Outcome<Table> sorted = sortStandings(league.table, {par, par2, par3});
    if (!sorted.ok()) {
        messages::warn(this, sorted.message());
        return false;
    }
    // The rows move; the matches stay as they were entered.
    league.table = sorted.value();
    m_doc->applyStep(what, league);
    spoken::tell(this, spoken::sorted(what));
    if (championshipOver(sorted.value()))
        konec();
    return true;
}

void frm1::konec()
{
    messages::show(this, championTitle(), championText(m_doc->table()),
                   messages::Icon::Exclamation);
}

bool frm1::sortByRegulation()
{
    League league = m_doc->draft();
    const Outcome<RegulatedSort> sorted =
        ::sortByRegulation(league.table, regulationOf(league), league.matches);
    if (!sorted.ok()) {
        messages::warn(this, sorted.message());
        return false;
    }
    league.table = sorted.value().table;
    const QString step = QStringLiteral("сортировка");
    m_doc->applyStep(step, league);
    spoken::tell(this, spoken::sorted(step));
    // A tie the journal cannot judge is told once, not at every sort.
    const QStringList &unjudged = sorted.value().notes.unjudged;
    if (!unjudged.isEmpty() && unjudged != m_toldUnjudged)
        messages::show(this, QStringLiteral("Регламент"), unjudged.join(QLatin1Char('\n')),
                       messages::Icon::Exclamation);
    m_toldUnjudged = unjudged;
    if (championshipOver(league.table))
        konec();
    return true;
}

void frm1::sortByPriority()
{
    sortByRegulation();
}

void frm1::openStatistics()
{
    if (sortByRegulation())
        windows::open<frm9>(this);
}

void frm1::showPlaceReasons()
{
    const League &league = m_doc->league();
    const std::optional<OrderNotes> notes =
        notesOfOrder(league.table, regulationOf(league), league.matches);
    for (int row = 1; row <= kRows; ++row)
        m_placeReasons[row] = notes ? notes->reasons[row - 1] : QString();
    showPlaceToolTips();
}

void frm1::showPlaceToolTips()
{
    for (int row = 1; row <= kRows; ++row) {
        QStringList lines;
        for (const QString &line : {m_decided[row], m_placeReasons[row]}) {
            if (!line.isEmpty())
                lines << line;
        }
        const QString tip = lines.join(QLatin1Char('\n'));
        m_labnum[row]->setToolTip(tip);
        if (m_decidedMark[row])
            m_decidedMark[row]->setToolTip(m_decided[row]);
    }
}

bool frm1::decidingPlaces() const
{
    return m_exactJob->running();
}

void frm1::followDecidedPlaces()
{
    const League &league = m_doc->league();
    const Outcome<SeasonState> state = league.calendar.isEmpty()
                                           ? Outcome<SeasonState>::refusal(QString())
                                           : remainingSeason(league);
    QString from;
    if (state.ok()) {
        QStringList parts;
        for (std::size_t team = 0; team < state.value().points.size(); ++team)
            parts << league.table.name(static_cast<int>(team) + 1)
                  << QString::number(state.value().points[team]);
        for (const Pairing &fixture : state.value().fixtures)
            parts << QStringLiteral("%1-%2").arg(fixture.home).arg(fixture.away);
        from = parts.join(QLatin1Char('\n'));
    }
    if (from == m_decidedFrom)
        return; // the same season: the marks stand
    m_decidedFrom = from;
    m_exactJob->cancel();
    // Until the new state is worked out, nothing is marked decided.
    m_decided.fill(QString());
    showDecidedPlaces();
    // A season played to its end is its final table: nothing is forecast.
    if (!state.ok() || state.value().fixtures.empty())
        return;
    const int teams = static_cast<int>(state.value().points.size());
    auto perspective = std::make_shared<const ExactPerspective>(state.value());
    auto ranges = std::make_shared<std::vector<PlaceRange>>(teams);
    m_exactJob->start(
        teams, [perspective, ranges](int team) { (*ranges)[team] = perspective->range(team); },
        [this, ranges, teams] {
            for (int row = 1; row <= teams && row <= kRows; ++row) {
                const PlaceRange &range = (*ranges)[row - 1];
                m_decided[row] = decidedPlaceText(range, teams);
                if (!m_decided[row].isEmpty() && !m_decidedMark[row]) {
                    m_decidedMark[row] = new DecidedMark(m_labnum[row]);
                    m_decidedMark[row]->setObjectName(indexedName(QStringLiteral("labk"), row));
                }
                if (m_decidedMark[row])
                    static_cast<DecidedMark *>(m_decidedMark[row])->setDecided(range, teams);
            }
            showDecidedPlaces();
        });
}

void frm1::showDecidedPlaces()
{
    for (int row = 1; row <= kRows; ++row) {
        if (!m_decidedMark[row])
            continue;
        m_decidedMark[row]->setVisible(!m_decided[row].isEmpty() && !m_labnum[row]->isHidden());
        m_labnum[row]->setAccessibleDescription(m_decided[row]);
        describeRow(row);
    }
    showPlaceToolTips();
}

void frm1::clearCells()
{
    // Asks nothing: "Отменить" brings every cell back.
    League league = m_doc->draft();
    for (QString &cell : league.table.cells)
        cell.clear();
    // The deductions and the matches belong to the results that are cleared.
    league.table.deductions = {};
    league.matches.clear();
    m_doc->applyStep(QStringLiteral("очистка таблицы"), league);
    spoken::tell(this, spoken::cleared());
}

void frm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (frm2 *names = windows::find<frm2>())
        names->close();
    if (frm3 *match = windows::find<frm3>())
        match->close();
}

void frm1::closeEvent(QCloseEvent *event)
{
    // "&Выход" and the title bar's close box both end the program here.
    if (!windows::exiting() && !mayDropTable(this, Replacement::Exit)) {
        event->ignore();
        return;
    }
    windows::exitProgram();
    event->accept();
}
