#pragma once

#include "model/outcome.h"
#include "model/table.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <array>

class CaptionBar;
class Document;
class ExactJob;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpinScrollBar;

// The main window: the view of the document (the standings grid, which takes
// typed edits, each finished one a step of the document), the command panel,
// the column headers that turn into sort buttons under the mouse, and the
// menu. It owns the document every window reads and changes.
class frm1 : public QMainWindow {
    Q_OBJECT

public:
    // The column headers over the grid, И В Н П М О, each with the sort
    // button it shows under the pointer.
    static constexpr int kHeaderColumns = 6;

    static constexpr int kNumber = 1;

    explicit frm1(QWidget *parent = nullptr);

    // The document behind every window.
    Document *document() const { return m_doc; }

    // The table as the controls show it, typing not yet a step included.
    Table snapshot() const;

    QLineEdit *txt(int index) const { return m_txt.at(index); }
    QLabel *lab(int row) const { return m_lab.at(row); }
    // The index of the grid's cell that `object` is, or 0.
    int cellIndexOf(const QObject *object) const { return m_cellIndex.value(object); }
    // The row whose team label `object` is, or 0.
    int teamRowOf(const QObject *object) const { return m_teamRow.value(object); }
    QLineEdit *kolvo() const { return m_kolvo; }
    QLineEdit *txtgam() const { return m_txtgam; }
    CaptionBar *captionBar() const { return m_captionBar; }
    // The button that sorts by header column `index`, 1 … kHeaderColumns.
    QPushButton *sortButton(int index) const { return m_headerButton.at(index); }

    // Sorts by up to three matrix columns as one step named `what`; false when
    // the sort was refused.
    bool sortirovka(int par, int par2, int par3,
                    const QString &what = QStringLiteral("сортировка"));
    // The champion announcement.
    void konec();

    // Makes whatever the user typed into the cells since the last step a step.
    void finishEdits();

    // Asks before the table on screen is replaced by another, unless it is
    // saved: "Сохранить" saves it as save() does, "Не сохранять" lets it go,
    // "Отмена" keeps it. True when it may go.
    enum class Replacement { Exit, Open, Create };
    bool mayDropTable(QWidget *asker, Replacement replacement);

    // Writes the table to the file it was opened from or last saved to; with
    // no such file, opens the file window to save it and returns false, as
    // it does when the save is refused or fails (with the reason shown).
    bool save();
    // Opens the table file at `path` in place of the table on screen, asking
    // first when that is unsaved; true when it was opened.
    bool openTable(const QString &path);

    // Height of the area that holds the grid, below the menu and caption.
    int clientHeight() const;

    // What is decided about the place of each row's team (see
    // decidedPlaceText), as the mark by its number says; empty when the
    // table has no calendar or while it is being worked out.
    QString decided(int row) const { return m_decided.at(row); }
    // Whether the marks are being worked out.
    bool decidingPlaces() const;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    // The title names the file and marks unsaved changes: "*liga.tab — Вельмар".
    void showTitle();
    // The items of "Последние таблицы" follow the tables last opened or saved.
    void showRecentTables();
    void buildPanel(QWidget *surface);
    void buildGrid(QWidget *surface);
    void buildHeader(QWidget *surface);
    void showHeaderButton(int index);
    void setCellToolTip(int index);
    // Marks the points cell of each row with a deduction, in the rows where
    // the deductions differ from those `shown` until now.
    void showDeductions(const std::array<Deduction, kRows> &shown);
    // The accessible descriptions of the cells of a row.
    void describeRow(int row);
    void buildEditMenu();
    // Sorts by the table's regulation as one step, tells once of a tie the
    // journal cannot judge, and announces the champion; false when refused.
    bool sortByRegulation();
    void sortByPriority();
    // The tooltip of each place number: why it stands above or below a team
    // level on points, while the table stands in its regulation's order.
    void showPlaceReasons();
    // The tooltip of each place number: what is decided about the place,
    // then the reason of a tie.
    void showPlaceToolTips();
    // Works out, from the calendar's fixtures still to play, what is decided
    // about each team's place, in a thread of its own, and marks it by the
    // place number when done; a table without a calendar has no marks.
    void followDecidedPlaces();
    void showDecidedPlaces();
    void openStatistics();
    void clearCells();
    void setRowVisible(int row, bool visible);
    void showRows(int rows);
    // Writes the document's table into the controls and shows its rows.
    void showDocument();
    void showTable(const Table &table);
    // The controls' table with the document's team count: the spinner alone
    // changes nothing until ">>>" applies its count.
    Table typedTable() const;
    // True when the controls hold something no step has recorded yet.
    bool editPending() const;
    // Makes whatever the controls hold beyond the last step a step named `what`.
    void recordEdits(const QString &what);
    void forgetTypingHistory();
    void followCount();

    CaptionBar *m_captionBar = nullptr;
    QWidget *m_surface = nullptr;
    std::array<QLineEdit *, kCells + 1> m_txt{};
    std::array<QLabel *, kRows + 1> m_lab{};
    QHash<const QObject *, int> m_cellIndex;
    QHash<const QObject *, int> m_teamRow;
    std::array<QLabel *, kRows + 1> m_labnum{};
    std::array<QLabel *, kRows + 1> m_labm{};
    std::array<QString, kRows + 1> m_placeReasons{};
    std::array<QString, kRows + 1> m_decided{};
    // Made the first time something is decided, hidden while nothing is.
    std::array<QWidget *, kRows + 1> m_decidedMark{};
    ExactJob *m_exactJob = nullptr;
    // What the marks were worked out from: the names of the rows and the
    // state of the season, as text.
    QString m_decidedFrom;
    // The points deducted from the team of each row travel with the row.
    std::array<Deduction, kRows> m_deductions{};
    std::array<QWidget *, kRows + 1> m_deductionMark{};
    // The column headers over the grid and their sort buttons, index 1 … kHeaderColumns.
    std::array<QLabel *, kHeaderColumns + 1> m_labup{};
    std::array<QPushButton *, kHeaderColumns + 1> m_headerButton{};
    QLineEdit *m_kolvo = nullptr;
    QLineEdit *m_txtgam = nullptr;
    QRadioButton *m_opt1 = nullptr;
    QStringList m_toldUnjudged; // the ties told of at the last sort
    QRadioButton *m_opt2 = nullptr;
    SpinScrollBar *m_hsck = nullptr;
    int m_rowsShown = kRows;
    Document *m_doc = nullptr;
    QMenu *m_recent = nullptr;
    // While typing becomes a step under its own name, the document's call
    // to finish the typing first has nothing to do.
    bool m_recordingEdits = false;
};
