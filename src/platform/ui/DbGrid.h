#pragma once
// A read-only grid of a data source's dataset: whole rows, the grid's current
// row is the dataset's current row, columns by field with titles and visibility.
#include "DataSource.h"

#include <QTableView>

namespace ui {

class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget *parent = nullptr);

    // Binds the grid to a data source; its columns go back to the default set.
    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    db::DatasetModel *datasetModel() const { return m_model; }

    // Columns with a width keep it; the others are fitted to their content whenever
    // the rows are read anew.
    void setColumns(const QVector<db::ColumnDef> &columns);
    int gridColumnCount() const;
    int columnByField(const QString &fieldName) const;   // -1 when none
    void setColumnVisible(int column, bool visible);
    // The widths of the first shown columns, left to right; hidden columns are skipped.
    void setVisibleColumnWidths(const QList<int> &widths);

signals:
    void dblClicked();
    // A key pressed in the grid; a handler that sets handled keeps it from the grid.
    void keyDown(int key, Qt::KeyboardModifiers modifiers, bool &handled);
    // A key released whose press the grid received; once per key, not per auto-repeat.
    void keyUp(int key);
    void mouseDown();
    // The user resized a column with the mouse.
    void columnResized(int column, int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void applyColumns();
    void fitColumn(int column);
    void followDataset(int row);
    void showRow(int row);   // the dataset's row becomes current without moving the dataset
    int shownColumn() const;
    void noteCurrentPlace(const QModelIndex &parent, int first);
    void keepCurrentPlace();
    db::DataSource *m_source = nullptr;
    db::DatasetModel *m_model = nullptr;
    bool m_syncing = false;
    int m_currentPlace = -1;   // the current row's place on screen while rows come or go before it
    bool m_userResizing = false;   // a mouse button is down on the column titles
};

} // namespace ui
