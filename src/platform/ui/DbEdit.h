#pragma once
// A line edit bound to a field of a table's current row. It shows the field's text;
// a change by the user puts the row into edit state; the text, typed or set from the program,
// goes into the field when the row is posted.
#include "DataSource.h"

#include <QLineEdit>
#include <QPointer>

namespace ui {

class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget *parent = nullptr);
    void setDataField(db::DataSource *source, const QString &fieldName);

private:
    db::Table *table() const;
    void showField();
    void writeField();
    void startEdit();
    QPointer<db::DataSource> m_source;
    QString m_field;
    bool m_modified = false;
    bool m_showing = false;
};

} // namespace ui
