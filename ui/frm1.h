#pragma once

#include "model/table.h"

#include <QMainWindow>

#include <array>

class CaptionBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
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
    // Sorts by up to three matrix columns; false when the sort was refused.
    bool sortirovka(int par, int par2, int par3);
    // The champion announcement.
    void konec();

    // Remembers the table as created, opened or saved, so that exit can tell
    // whether the one on screen would be lost.
    void markSaved(const Table &table) { m_savedTable = table; }
    bool isSaved() const { return snapshot() == m_savedTable; }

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
    void sortByPriority();
    void openStatistics();
    void clearCells();
    void setRowVisible(int row, bool visible);
    // True when the table on screen is as last created, opened or saved, or
    // the user agrees to lose it.
    bool mayDropTable();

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
    Table m_savedTable;
};
