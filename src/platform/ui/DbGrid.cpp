#include "DbGrid.h"

#include "Guard.h"
#include "Keys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

namespace ui {

DbGrid::DbGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setHighlightSections(false);
    trackKeyPresses();
    // Only what the user drags with the mouse counts as resized; fitting columns to
    // their content does not.
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (m_userResizing)
            emit columnResized(column, width);
    });
}

bool DbGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_userResizing = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_userResizing = false;
    }
    return QTableView::eventFilter(watched, event);
}

void DbGrid::setDataSource(db::DataSource *source)
{
    m_source = source;
    delete m_model;
    m_model = new db::DatasetModel(source, this);
    setModel(m_model);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DbGrid::applyColumns);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (m_syncing || !current.isValid() || !m_model->dataset())
            return;
        db::Dataset *ds = m_model->dataset();
        m_syncing = true;
        const bool moved = guard([&] { ds->MoveTo(current.row()); });
        m_syncing = false;
        // A pending row that cannot be written keeps the dataset where it is: the
        // error is shown and the grid goes back to that row.
        if (!moved)
            QTimer::singleShot(0, this, [this, ds] {
                if (m_model->dataset() == ds)
                    showRow(ds->RecNo());
            });
        else if (currentIndex().row() != ds->RecNo())
            showRow(ds->RecNo());   // the rows read on the way moved the row taken
    });
    // Rows that come or go before the current row do not move it on the screen.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, &DbGrid::noteCurrentPlace);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &DbGrid::noteCurrentPlace);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DbGrid::keepCurrentPlace);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DbGrid::keepCurrentPlace);
    if (db::Dataset *ds = m_model->dataset())
        connect(ds, &db::Dataset::currentChanged, this, &DbGrid::followDataset, Qt::UniqueConnection);
    applyColumns();
}

void DbGrid::followDataset(int row)
{
    if (m_syncing || !m_model || sender() != m_model->dataset())
        return;
    showRow(row);
}

void DbGrid::showRow(int row)
{
    m_syncing = true;
    if (row >= 0 && row < m_model->rowCount()) {
        // The scroll range takes rows announced just now (a list read anew), not at the next layout.
        updateGeometries();
        setCurrentIndex(m_model->index(row, shownColumn()));
        scrollTo(currentIndex());
    }
    m_syncing = false;
}

// The current cell's column, or the first one shown: a cell of a hidden column is not
// scrolled into view.
int DbGrid::shownColumn() const
{
    const int current = currentIndex().column();
    if (current >= 0 && !isColumnHidden(current))
        return current;
    for (int column = 0; column < gridColumnCount(); ++column)
        if (!isColumnHidden(column))
            return column;
    return 0;
}

void DbGrid::noteCurrentPlace(const QModelIndex &, int first)
{
    const int current = currentIndex().row();
    const int top = rowAt(0);
    const int bottom = rowAt(viewport()->height() - 1);
    const bool shown = top >= 0 && current >= top && (bottom < 0 || current <= bottom);
    m_currentPlace = shown && first <= current ? current - top : -1;
}

void DbGrid::keepCurrentPlace()
{
    const int place = std::exchange(m_currentPlace, -1);
    if (place < 0 || !currentIndex().isValid())
        return;
    updateGeometries();   // the scroll range takes the new rows now, not at the next layout
    const int top = std::max(0, currentIndex().row() - place);
    verticalScrollBar()->setValue(verticalScrollMode() == ScrollPerItem ? top
                                                                        : verticalHeader()->sectionPosition(top));
    scrollTo(m_model->index(currentIndex().row(), shownColumn()));   // whole, at the list's end too
}

void DbGrid::applyColumns()
{
    const QVector<db::ColumnDef> columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        setColumnHidden(i, !columns[i].visible);
        if (columns[i].width > 0)
            setColumnWidth(i, columns[i].width);
        else if (columns[i].visible)
            fitColumn(i);
    }
    if (db::Dataset *ds = m_model->dataset(); ds && ds->RecNo() >= 0)
        followDataset(ds->RecNo());
}

// A column without a width of its own takes the width of its title and values, but
// no more than the grid shows (known once the grid is on screen).
void DbGrid::fitColumn(int column)
{
    resizeColumnToContents(column);
    const int room = viewport()->width();
    if (isVisible() && columnWidth(column) > room)
        setColumnWidth(column, room);
}

void DbGrid::setColumns(const QVector<db::ColumnDef> &columns)
{
    m_model->setColumns(columns);
}

int DbGrid::gridColumnCount() const
{
    return m_model ? m_model->columnCount() : 0;
}

int DbGrid::columnByField(const QString &fieldName) const
{
    const QVector<db::ColumnDef> columns = m_model ? m_model->columns() : QVector<db::ColumnDef>();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DbGrid::setVisibleColumnWidths(const QList<int> &widths)
{
    int next = 0;
    for (int column = 0; column < gridColumnCount() && next < widths.size(); ++column)
        if (!isColumnHidden(column))
            setColumnWidth(column, widths[next++]);
}

void DbGrid::setColumnVisible(int column, bool visible)
{
    QVector<db::ColumnDef> columns = m_model->columns();
    if (column < 0 || column >= columns.size())
        return;
    columns[column].visible = visible;
    m_model->setColumns(columns);
}

void DbGrid::keyPressEvent(QKeyEvent *event)
{
    bool handled = false;
    emit keyDown(event->key(), event->modifiers(), handled);
    if (!handled)
        QTableView::keyPressEvent(event);
}

void DbGrid::keyReleaseEvent(QKeyEvent *event)
{
    if (isKeyUp(this, event))
        emit keyUp(event->key());
    QTableView::keyReleaseEvent(event);
}

void DbGrid::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown();
    QTableView::mousePressEvent(event);
}

void DbGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit dblClicked();
}

} // namespace ui
