#pragma once
// A data source links controls to a dataset; a dataset model shows its rows in a grid.
#include "Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace db {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(Dataset *dataset = nullptr, QObject *parent = nullptr)
        : QObject(parent), m_dataset(dataset) {}
    Dataset *DataSet() const { return m_dataset; }

private:
    QPointer<Dataset> m_dataset;
};

// A grid column: the field it shows, its title, width and visibility.
struct ColumnDef {
    QString fieldName;
    QString title;
    bool visible = true;
    int width = 0;
};

// The rows of a data source's dataset as a table. The columns are the ones set,
// else the dataset's visible persistent fields, else all columns of the result.
// A column whose field the statement does not deliver shows empty.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(DataSource *source, QObject *parent = nullptr);

    void setColumns(const QVector<ColumnDef> &columns);
    QVector<ColumnDef> columns() const;   // what is shown now, in order
    Dataset *dataset() const { return m_source ? m_source->DataSet() : nullptr; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void attach();
    void refresh();
    QPointer<DataSource> m_source;
    QVector<ColumnDef> m_explicit;
    QVector<ColumnDef> m_shown;
    QVector<int> m_fieldIndex;   // dataset column of each shown column, -1 when absent
    int m_rows = 0;              // rows announced so far
};

} // namespace db
