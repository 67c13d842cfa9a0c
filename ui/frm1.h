#pragma once

#include "model/outcome.h"
#include "model/table.h"
#include "ui/tablestep.h"

#include <QMainWindow>

#include <array>

class CaptionBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QUndoStack;
class SpinScrollBar;

// The main window: the standings grid, which is the one store of the table
// while the program runs, the command panel, the column headers that turn
// into sort buttons under the mouse, and the menu.
class frm1 : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kNumber = 1;

    explicit frm1(QWidget *parent = nullptr);

    // The table as the controls hold it, and writing one back into them.
    Table snapshot() const;
    void showTable(const Table &table);

    QLineEdit *txt(int index) const { return m_txt.at(index); }
    QLabel *lab(int row) const { return m_lab.at(row); }
    QLineEdit *kolvo() const { return m_kolvo; }
    QLineEdit *txtgam() const { return m_txtgam; }
    CaptionBar *captionBar() const { return m_captionBar; }

    // Applies the team count in kolvo to the rows shown and the window height.
    void kolvokomand();
    // Sorts by up to three matrix columns as one step named `what`; false when
    // the sort was refused.
    bool sortirovka(int par, int par2, int par3,
                    const QString &what = QStringLiteral("сортировка"));
    // The champion announcement.
    void konec();

    // Every change to the table is one step that "Правка → Отменить" takes
    // back. A window that changes the table builds the new one from
    // snapshot() and hands it here with what the user did, in Russian, as
    // the menu names it after "Отменить: " ("матч Спартак – Зенит 1:0"):
    //     Table table = m_main->snapshot();
    //     ...change table...
    //     m_main->applyStep(QStringLiteral("очистка таблицы"), table);
    // The table is shown at once; with RowCount::Apply its team count is
    // applied to the rows shown, as ">>>" does. A table equal to the one
    // shown records nothing. Anything typed into the cells and not yet
    // recorded becomes a step of its own first.
    enum class RowCount { Keep, Apply };
    void applyStep(const QString &what, const Table &after, RowCount rows = RowCount::Keep);
    // Makes whatever the user typed into the cells since the last step a step.
    void finishEdits();
    QUndoStack *undoStack() const { return m_undo; }

    // The table is saved when it is as last created, opened or saved: the
    // undo stack stands at that step and no cell is being edited.
    bool isSaved() const;
    // The table on screen is now the one created, opened or saved.
    void markSaved();
    // Asks before the table on screen is replaced by another, unless it is
    // saved; true when it may go.
    enum class Replacement { Exit, Open, Create };
    bool mayDropTable(QWidget *asker, Replacement replacement);
    // A file may be written only while the count shown in kolvo is the number
    // of rows shown, or it would silently lose rows or add empty ones.
    Outcome<void> countInStep() const;

    // Height of the area that holds the grid, below the menu and caption.
    int clientHeight() const;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void buildPanel(QWidget *surface);
    void buildGrid(QWidget *surface);
    void buildHeader(QWidget *surface);
    void showHeaderButton(int index);
    void setCellToolTip(int index);
    // Marks the points cell of each row with a deduction.
    void showDeductions();
    void buildEditMenu();
    void sortByPriority();
    void openStatistics();
    void clearCells();
    void setRowVisible(int row, bool visible);
    void showRows(int rows);
    ShownTable shownTable() const;
    // Writes back a table a step brings, and keeps it as the last step's.
    void showStep(const ShownTable &shown);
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
    std::array<QLabel *, kRows + 1> m_labnum{};
    std::array<QLabel *, kRows + 1> m_labm{};
    // The points deducted from the team of each row travel with the row.
    std::array<Deduction, kRows> m_deductions{};
    std::array<QWidget *, kRows + 1> m_deductionMark{};
    std::array<QLabel *, 7> m_labup{};
    std::array<QPushButton *, 7> m_headerButton{};
    QLineEdit *m_kolvo = nullptr;
    QLineEdit *m_txtgam = nullptr;
    QRadioButton *m_opt1 = nullptr;
    QRadioButton *m_opt2 = nullptr;
    SpinScrollBar *m_hsck = nullptr;
    int m_rowsShown = kRows;
    QUndoStack *m_undo = nullptr;
    // The table as the last step left it.
    ShownTable m_stepped;
};
