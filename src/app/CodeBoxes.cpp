/*
 * Fills the entry forms' code boxes from the lookup data sources of DataModule1: races, all hair
 * kinds, the parents' hair kinds and countries. Each list is read once, and the same items go into
 * every box of its group in row order.
 */
#include "CodeBoxes.h"

#include "Sql.h"
#include "dbUnit.h"

#include "CodeComboBox.h"
#include "DataSource.h"

#include <functional>

namespace {

// Every row of source that take admits, from the first, into each of boxes.
void fill(db::DataSource *source, const std::vector<ui::CodeComboBox *> &boxes, const char *code, const char *bez,
          const std::function<bool(db::Dataset *)> &take = {})
{
    // An empty group returns before its dataset is opened.
    if (boxes.empty())
        return;
    db::Dataset *ds = source->DataSet();
    ds->Open();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (take && !take(ds))
            continue;
        const db::Field c = ds->FieldByName(code);
        // A row with a NULL code becomes ";;", an empty entry; any other row is joined as code,
        // ";", description, ";".
        const QString item =
            c.IsNull() ? QString(";;") : sql::columnText(c) + ";" + sql::columnText(ds->FieldByName(bez)) + ";";
        for (ui::CodeComboBox *box : boxes)
            box->addCodeItem(item);
    }
}

// A row without HAARID is no hair kind.
bool haarart(db::Dataset *ds)
{
    return !ds->FieldByName("HAARID").IsNull();
}

bool elternHaarart(db::Dataset *ds)
{
    // HAARID 3 is offered to parents and HAARID 4 is not; a NULL HAARID is excluded by haarart
    // before AsInteger is read.
    return haarart(ds) && ds->FieldByName("HAARID").AsInteger() < 4;
}

} // namespace

void FillCodeBoxes(const TCodeBoxes &boxes)
{
    fill(DataModule1->RasseDS, boxes.rassen, "ABK", "BEZ");
    fill(DataModule1->HaarDS, boxes.haare, "HAARKZ", "BEZ", haarart);
    fill(DataModule1->HaarDS, boxes.elternHaare, "HAARKZ", "BEZ", elternHaarart);
    fill(DataModule1->LkzDS, boxes.laender, "lkz", "bez");
}
