#include "DataSource.h"

namespace db {

DatasetModel::DatasetModel(DataSource *source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source)
{
    attach();
}

void DatasetModel::attach()
{
    if (m_attached)
        disconnect(m_attached, nullptr, this, nullptr);
    m_attached = dataset();
    if (m_attached) {
        connect(m_attached, &Dataset::reset, this, &DatasetModel::refresh);
        connect(m_attached, &Dataset::rowsAppended, this, [this](int first, int last) {
            beginInsertRows({}, first, last);
            endInsertRows();
        });
        connect(m_attached, &Dataset::rowChanged, this, [this](int row) {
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
    for (const ColumnDef &c : m_shown)
        m_fieldIndex.append(ds && ds->Active() ? ds->columnIndex(c.fieldName) : -1);
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    const Dataset *ds = dataset();
    return parent.isValid() || !ds || !ds->Active() ? 0 : ds->fetchedCount();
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
    const int col = m_fieldIndex.value(index.column(), -1);
    return col < 0 ? QVariant() : QVariant(valueText(ds->value(index.row(), col)));
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_shown.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_shown[section].title;
}

} // namespace db
