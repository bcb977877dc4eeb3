#include "DbEdit.h"

namespace ui {

DbEdit::DbEdit(QWidget *parent) : QLineEdit(parent)
{
    // Snapshots of a form's input controls leave data-aware edits out.
    setProperty("dataAware", true);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_showing)
            m_modified = true;
    });
    // Any change by the user, typed, deleted, pasted or cut, puts the row into edit
    // state; keys that change nothing (Enter, Esc) leave it as it is.
    connect(this, &QLineEdit::textEdited, this, &DbEdit::startEdit);
}

void DbEdit::setDataField(db::DataSource *source, const QString &fieldName)
{
    m_source = source;
    m_field = fieldName;
    if (db::Dataset *ds = source->DataSet()) {
        connect(ds, &db::Dataset::reset, this, &DbEdit::showField);
        connect(ds, &db::Dataset::currentChanged, this, &DbEdit::showField);
        // A changed field of the row shows, but never over text still to be written.
        connect(ds, &db::Dataset::rowChanged, this, [this] {
            if (!m_modified)
                showField();
        });
        if (db::Table *t = table())
            connect(t, &db::Table::beforePost, this, &DbEdit::writeField);
    }
    showField();
}

db::Table *DbEdit::table() const
{
    return m_source ? qobject_cast<db::Table *>(m_source->DataSet()) : nullptr;
}

void DbEdit::showField()
{
    db::Dataset *ds = m_source ? m_source->DataSet() : nullptr;
    m_showing = true;
    setText(ds && ds->Active() && ds->HasField(m_field) ? ds->FieldByName(m_field).AsString() : QString());
    m_showing = false;
    m_modified = false;
}

void DbEdit::writeField()
{
    db::Table *t = table();
    if (!t || !m_modified)
        return;
    const QString text = this->text();
    m_modified = false;   // the field's new value is shown again from the row
    t->FieldByName(m_field).SetAsString(text);
}

void DbEdit::startEdit()
{
    db::Table *t = table();
    if (!t || !t->Active())
        return;
    t->Edit();
    t->markModified();
}

} // namespace ui
