#pragma once

// A window's controls copied as bare Qt controls of the same kinds, places,
// texts and items, with no names, fonts, palettes or validators of their own:
// Qt's own floor for a window. Qt Widgets only, so that the bare start-up
// program can build them too.
#include <QAbstractScrollArea>
#include <QAbstractTableModel>
#include <QComboBox>
#include <QDataStream>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <vector>

// A control of a window, as a bare Qt control of the same kind would copy it.
struct Control {
    QString kind;
    QRect place;
    QString text;
    QStringList items = {};
    QString name = {};
    // A table's column widths, then its row heights: the cells it shows.
    QList<int> sizes = {};
    // Whether a table shows its rows' headers.
    bool rowHeaders = true;
};

// The controls of the window, each with its kind, place, text and items.
inline std::vector<Control> controlsOf(QWidget *window)
{
    window->layout()->activate();
    std::vector<Control> controls;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
        const QString name = widget->objectName();
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            if (!qobject_cast<QComboBox *>(widget->parentWidget()))
                controls.push_back({QStringLiteral("edit"), place, edit->text(), {}, name});
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            controls.push_back({QStringLiteral("label"), place, label->text(), {}, name});
        } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
            controls.push_back({QStringLiteral("radio"), place, radio->text(), {}, name});
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            controls.push_back({QStringLiteral("button"), place, button->text(), {}, name});
        } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
            controls.push_back({QStringLiteral("frame"), place, frame->title(), {}, name});
        } else if (qobject_cast<QScrollBar *>(widget)) {
            // Not the scroll bars of a list, which the bare list makes itself.
            const QWidget *holder = widget->parentWidget();
            if (!holder || !qobject_cast<QAbstractScrollArea *>(holder->parentWidget()))
                controls.push_back({QStringLiteral("scroll"), place, QString(), {}, name});
        } else if (auto *list = qobject_cast<QListWidget *>(widget)) {
            QStringList items;
            for (int row = 0; row < list->count(); ++row)
                items << list->item(row)->text();
            controls.push_back({QStringLiteral("list"), place, QString(), items, name});
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            QStringList items;
            for (int row = 0; row < combo->count(); ++row)
                items << combo->itemText(row);
            controls.push_back({QStringLiteral("combo"), place, QString(), items, name});
        } else if (auto *view = qobject_cast<QTableView *>(widget)) {
            // A table: its column headers, then its cells row by row, the
            // column count as the text.
            const QAbstractItemModel *model = view->model();
            QStringList items;
            for (int column = 0; column < model->columnCount(); ++column)
                items << model->headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < model->rowCount(); ++row) {
                for (int column = 0; column < model->columnCount(); ++column)
                    items << model->index(row, column).data().toString();
            }
            QList<int> sizes;
            for (int column = 0; column < model->columnCount(); ++column)
                sizes << view->columnWidth(column);
            for (int row = 0; row < model->rowCount(); ++row)
                sizes << view->rowHeight(row);
            controls.push_back({QStringLiteral("table"), place,
                                QString::number(model->columnCount()), items, name, sizes,
                                !view->verticalHeader()->isHidden()});
        }
    }
    return controls;
}

// The least model a table view shows strings from: the column headers, then
// the cells row by row.
class StringTable : public QAbstractTableModel {
public:
    StringTable(int columns, QStringList strings, QObject *parent)
        : QAbstractTableModel(parent), m_columns(columns), m_strings(std::move(strings))
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || !m_columns ? 0 : int(m_strings.size()) / m_columns - 1;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return m_strings.at((index.row() + 1) * m_columns + index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return orientation == Qt::Horizontal ? QVariant(m_strings.at(section))
                                             : QVariant(section + 1);
    }

private:
    int m_columns;
    QStringList m_strings;
};

// Bare Qt controls of the same kinds, places, texts and items, with no names,
// fonts, palettes or validators of their own; returns them by the names of
// the controls they copy.
inline QHash<QString, QWidget *> addBareControls(QWidget *window,
                                                 const std::vector<Control> &controls)
{
    QHash<QString, QWidget *> made;
    for (const Control &control : controls) {
        QWidget *bare = nullptr;
        if (control.kind == QLatin1String("edit")) {
            bare = new QLineEdit(control.text, window);
        } else if (control.kind == QLatin1String("label")) {
            bare = new QLabel(control.text, window);
        } else if (control.kind == QLatin1String("radio")) {
            bare = new QRadioButton(control.text, window);
        } else if (control.kind == QLatin1String("button")) {
            bare = new QPushButton(control.text, window);
        } else if (control.kind == QLatin1String("frame")) {
            bare = new QGroupBox(control.text, window);
        } else if (control.kind == QLatin1String("list")) {
            auto *list = new QListWidget(window);
            list->addItems(control.items);
            bare = list;
        } else if (control.kind == QLatin1String("combo")) {
            auto *combo = new QComboBox(window);
            combo->addItems(control.items);
            bare = combo;
        } else if (control.kind == QLatin1String("table")) {
            auto *table = new QTableView(window);
            auto *model = new StringTable(control.text.toInt(), control.items, table);
            // Its sections of the copied sizes, so that it shows as many cells:
            // one default size where all are alike, as a grid of one width
            // sets it, each section's own otherwise.
            const int columns = model->columnCount();
            const int rows = model->rowCount();
            auto sizeSections = [&](QHeaderView *header, int first, int count) {
                if (count <= 0 || control.sizes.size() < first + count)
                    return;
                const auto begin = control.sizes.cbegin() + first;
                const auto end = begin + count;
                if (std::all_of(begin, end, [&](int size) { return size == *begin; })) {
                    header->setDefaultSectionSize(*begin);
                    return;
                }
                table->setModel(model);
                for (int section = 0; section < count; ++section)
                    header->resizeSection(section, *(begin + section));
            };
            sizeSections(table->horizontalHeader(), 0, columns);
            sizeSections(table->verticalHeader(), columns, rows);
            table->verticalHeader()->setVisible(control.rowHeaders);
            table->setModel(model);
            bare = table;
        } else {
            bare = new QScrollBar(window);
        }
        bare->setGeometry(control.place);
        made.insert(control.name, bare);
    }
    return made;
}

// A list of controls as bytes, for a program that has not the window.
inline QByteArray controlsBytes(const std::vector<Control> &controls)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(controls.size());
    for (const Control &control : controls)
        out << control.kind << control.place << control.text << control.items << control.name
            << control.sizes << control.rowHeaders;
    return bytes;
}

inline std::vector<Control> controlsFromBytes(const QByteArray &bytes)
{
    QDataStream in(bytes);
    qint32 count = 0;
    in >> count;
    std::vector<Control> controls(size_t(std::max(count, 0)));
    for (Control &control : controls)
        in >> control.kind >> control.place >> control.text >> control.items >> control.name >>
            control.sizes >> control.rowHeaders;
    return controls;
}
