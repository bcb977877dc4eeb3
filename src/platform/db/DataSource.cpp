/*
 * DatasetModel shows a Dataset's rows as a Qt table model. It turns the dataset's signals into the
 * model's begin/end notifications and keeps its own row count in m_rows. refresh rebuilds the
 * shown columns, maps each one to a dataset column index and resets the model. It runs on
 * construction, on setColumns and on the dataset's reset. data reads values through that index
 * map.
 */
#include "DataSource.h"

namespace db {

DatasetModel::DatasetModel(DataSource *source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source)
{
    attach();
}

void DatasetModel::attach()
{
    Dataset *ds = dataset();
    // Without a dataset nothing is connected, and rowCount stays 0.
    if (ds) {
        connect(ds, &Dataset::reset, this, &DatasetModel::refresh);
        // The dataset already holds the rows: the model shows them only once announced.
        connect(ds, &Dataset::rowsAppended, this, [this](int first, int last) {
            beginInsertRows({}, first, last);
            // Set rather than increased, since appended rows come at the end: rows 10 to 19 give
            // m_rows 20.
            m_rows = last + 1;
            endInsertRows();
        });
        // The begin call comes before the dataset changes and the count is adjusted only at the
        // end, so the view never sees a count that disagrees with the rows.
        connect(ds, &Dataset::rowsAboutToBeInserted, this,
                [this](int first, int last) { beginInsertRows({}, first, last); });
        connect(ds, &Dataset::rowsInserted, this, [this](int first, int last) {
            m_rows += last - first + 1;
            endInsertRows();
        });
        connect(ds, &Dataset::rowsAboutToBeRemoved, this,
                [this](int first, int last) { beginRemoveRows({}, first, last); });
        connect(ds, &Dataset::rowsRemoved, this, [this](int first, int last) {
            // Removing rows 3 to 5 lowers m_rows by 3.
            m_rows -= last - first + 1;
            endRemoveRows();
        });
        connect(ds, &Dataset::rowsFilled, this, [this](int first, int last) {
            emit dataChanged(index(first, 0), index(last, columnCount() - 1));
        });
        connect(ds, &Dataset::rowChanged, this, [this](int row) {
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }
    refresh();
}

void DatasetModel::setColumns(const QVector<ColumnDef> &columns)
{
    m_explicit = columns;
    refresh();
}

QVector<ColumnDef> DatasetModel::columns() const { return m_shown; }

void DatasetModel::refresh()
{
    beginResetModel();
    m_shown.clear();
    m_fieldIndex.clear();
    const Dataset *ds = dataset();
    if (!m_explicit.isEmpty()) {
        m_shown = m_explicit;
    } else if (ds && !ds->fieldDefs().isEmpty()) {
        for (const FieldDef &def : ds->fieldDefs())
            m_shown.append(ColumnDef{def.name, def.displayLabel(), def.visible, 0});
    } else if (ds && ds->Active()) {
        for (int i = 0; i < ds->FieldCount(); ++i)
            m_shown.append(ColumnDef{ds->columnName(i), ds->columnName(i), true, 0});
    }
    // While the dataset is inactive, every column maps to -1 and shows empty.
    for (const ColumnDef &c : m_shown)
        m_fieldIndex.append(ds && ds->Active() ? ds->columnIndex(c.fieldName) : -1);
    // Only rows already fetched are counted; later ones arrive through rowsAppended.
    m_rows = ds && ds->Active() ? ds->fetchedCount() : 0;
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !dataset() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    const Dataset *ds = dataset();
    if (!ds || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // value with the default -1 also covers a column index past the map.
    const int col = m_fieldIndex.value(index.column(), -1);
    return col < 0 ? QVariant() : QVariant(valueText(ds->value(index.row(), col)));
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and sections past the shown columns go to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_shown.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_shown[section].title;
}

} // namespace db
