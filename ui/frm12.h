#pragma once

#include <QWidget>

class CrossTableModel;
class Document;
class frm1;
class QLabel;
class QModelIndex;
class QTableView;

// "Шахматка": the cross table of the document's table and journal in the
// table's row order, kept up to date with every change of the document;
// "Печать..." previews and prints it.
class frm12 : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNumber = 12;

    explicit frm12(frm1 *main);

    CrossTableModel *crossTable() const { return m_model; }

private:
    // Builds the cross table anew from the document.
    void load();
    // The cross table, the columns' widths and the note below the grid.
    void fill();
    // The cursor on the cell it was on, as far as the grid now has it, or on
    // the first cell.
    void placeCursor(const QModelIndex &current);
    void print();

    Document *m_doc;
    CrossTableModel *m_model = nullptr;
    QTableView *m_grdx = nullptr;
    QLabel *m_labx = nullptr;
    // Why there is no cross table, when the table's team count cannot be read.
    QString m_refusal;
};
