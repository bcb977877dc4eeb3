/*
 * Builds the shared data module: one database connection with its default transaction, a set of
 * named queries and tables, and one data source bound to each of them. Persistent field layouts
 * are set before the calculated-field handlers are attached, because those handlers write into
 * fields the layouts create. The free helpers OpenOn and ExecOn close a query, replace its SQL,
 * and then open or execute it. The lookups therefore reuse the scratch queries q1 and q3, and each
 * call replaces whatever result another caller left there. Writes that change data end with
 * CommitRetaining, which commits only while the transaction is active.
 */
#include "dbUnit.h"

// Starts as nullptr and is dereferenced by every caller, so it must point at a constructed module
// before any lookup or form code runs.
TDataModule1 *DataModule1 = nullptr;

using db::FieldDef;
using db::FieldType;

TDataModule1::TDataModule1(QObject *parent) : QObject(parent)
{
    setObjectName("DataModule1");
    // Every object made below gets the module as its parent, so they share its lifetime.
    dbLocal = new db::Database("dbLocal", this);
    dbLocal->setObjectName("dbLocal");
    // Login takes fixed parameters with the prompt switched off, so opening the connection never
    // asks the user for anything.
    dbLocal->Params = QStringList{"user_name=SYSDBA", "password=gravelbox"};
    dbLocal->LoginPrompt = false;
    // CommitRetaining commits through this transaction, so work done by the module's queries is
    // committed here.
    tr1 = dbLocal->DefaultTransaction();

    // All queries run on dbLocal. The lookups reuse q1 and q3 as scratch queries, so opening one
    // of them drops the result it held before.
    q1 = makeQuery("q1");
    q2 = makeQuery("q2");
    q3 = makeQuery("q3");
    q4 = makeQuery("q4");
    q5 = makeQuery("q5");
    qAdr = makeQuery("qAdr");
    qEinzH = makeQuery("qEinzH");
    qWithParams = makeQuery("qWithParams");
    tBestel = new db::Table(dbLocal, "BESTELLUNG", "LFNR", this);
    tBestel->setObjectName("tBestel");
    tHaar = new db::Table(dbLocal, "HAAR", "HAARID", this);
    tHaar->setObjectName("tHaar");
    tRasse = new db::Table(dbLocal, "RASSE", "ABK", this);
    tRasse->setObjectName("tRasse");
    tLkz = new db::Table(dbLocal, "LAND", "LKZ", this);
    tLkz->setObjectName("tLkz");

    // Each source is made after its dataset because it is bound to that dataset when it is
    // created.
    dsq1 = makeSource("dsq1", q1);
    dsq2 = makeSource("dsq2", q2);
    dsq3 = makeSource("dsq3", q3);
    dsq4 = makeSource("dsq4", q4);
    dsq5 = makeSource("dsq5", q5);
    dsqAdr = makeSource("dsqAdr", qAdr);
    dsqEinzH = makeSource("dsqEinzH", qEinzH);
    dsBestel = makeSource("dsBestel", tBestel);
    HaarDS = makeSource("HaarDS", tHaar);
    RasseDS = makeSource("RasseDS", tRasse);
    LkzDS = makeSource("LkzDS", tLkz);

    // Layouts come first because the handlers below set Anschrift, AWELPE, Hund and Eigent, which
    // exist only once these definitions are in place.
    setPersistentFields();
    // These run once per row of their query. Each lambda forwards to the member handler of this
    // module.
    q4->OnCalcFields = [this](db::Dataset &ds) { q4CalcFields(ds); };
    qEinzH->OnCalcFields = [this](db::Dataset &ds) { qEinzHCalcFields(ds); };
    tBestel->AfterPost = [this](db::Dataset &ds) { tBestelAfterPost(ds); };
    // Runs last, once every dataset, source and handler exists.
    DataModuleCreate();
}

// Binds the query to dbLocal and parents it to the module. The name only becomes the object name.
db::Query *TDataModule1::makeQuery(const char *name)
{
    auto *q = new db::Query(dbLocal, this);
    q->setObjectName(name);
    return q;
}

// Binds the source to the given query or table at creation and parents it to the module.
db::DataSource *TDataModule1::makeSource(const char *name, db::Dataset *dataset)
{
    auto *ds = new db::DataSource(dataset, this);
    ds->setObjectName(name);
    return ds;
}

void TDataModule1::setPersistentFields()
{
    // Builds an invisible field with an empty label and the last flag false. The flag is true only
    // on the fields the calc handlers fill. A size of 0 leaves the width unset.
    const auto hidden = [](const char *name, FieldType type = FieldType::String, int size = 0) {
        return FieldDef{name, type, "", false, size, false};
    };
    // Lists q4's dog columns first, then its hidden address columns, then the computed mark and
    // the column the mark is derived from.
    QVector<FieldDef> q4Fields = {
        hidden("LFNR", FieldType::Integer),
        {"RNAM", FieldType::String, "Rufname", true, 20, false},
        {"SEX", FieldType::String, "Sex", true, 1, false},
        {"FARB", FieldType::String, "Farbe und Abzeichen", true, 100, false},
        {"HAAR", FieldType::String, "Haarart", true, 10, false},
        hidden("ETNR", FieldType::Integer),
        {"Anschrift", FieldType::String, "Eigentümer/in", true, 50, true},
    };
    // These address columns are fetched but never shown. q4CalcFields reads NNAM and VNAM from
    // them, and each one takes the default string type.
    for (const char *adr : {"ADNR", "TYP", "MGNR", "ANNR", "TITL", "INST", "NNAM", "VNAM", "LKZ", "PLZ",
                            "ORTKZ", "ORT", "STR", "HNR", "MEMO", "POST", "BZRK", "STAT"})
        q4Fields.append(hidden(adr));
    // Calculated in q4CalcFields from AMMENWELPE, which is added hidden right after it.
    q4Fields.append({"AWELPE", FieldType::String, "Kz.", true, 0, true});
    q4Fields.append(hidden("AMMENWELPE", FieldType::String, 1));
    q4->setFieldDefs(q4Fields);

    // VNAM and NNAM are visible but carry empty labels.
    q5->setFieldDefs({
        {"BUCH", FieldType::String, "Wurf", true, 0, false},
        {"ZNAM", FieldType::String, "Zwinger", true, 60, false},
        {"WTAG", FieldType::Date, "Wurftag", true, 0, false},
        {"Zuechter", FieldType::String, "Züchter/in", true, 41, false},
        {"DATUM", FieldType::Date, "Datum", true, 0, false},
        hidden("WUID", FieldType::Integer),
        hidden("STAT", FieldType::SmallInt),
        {"VNAM", FieldType::String, "", true, 0, false},
        {"NNAM", FieldType::String, "", true, 0, false},
    });

    // Hund and Eigent are the calculated columns here. NAME, DREH, VNAM and NNAM are hidden but
    // are read to build them.
    qEinzH->setFieldDefs({
        {"ZBNR", FieldType::String, "QB-Nr.", true, 0, false},
        hidden("NAME", FieldType::String, 60),
        {"RNAM", FieldType::String, "Rufname", false, 0, false},
        {"ZNAM", FieldType::String, "Zwingername", false, 0, false},
        hidden("ETNR", FieldType::Integer),
        hidden("LFNR", FieldType::Integer),
        hidden("STAT", FieldType::SmallInt),
        {"Hund", FieldType::String, "Name Hund", true, 80, true},
        {"Eigent", FieldType::String, "Eigentümer/in", true, 50, true},
        {"TRKZ", FieldType::Date, "Chip", true, 0, false},
        {"ENTN", FieldType::Date, "Go-Card", true, 0, false},
        hidden("DREH", FieldType::String, 1),
        hidden("VNAM"),
        hidden("NNAM"),
        {"METNR", FieldType::Integer, "", true, 0, false},
        {"AMMENWELPE", FieldType::String, "", true, 1, false},
    });

    // The order table exposes date and the two count columns. The key and status stay hidden.
    tBestel->setFieldDefs({
        hidden("LFNR", FieldType::Integer),
        {"DATUM", FieldType::Date, "Datum", true, 0, false},
        {"CHIP", FieldType::SmallInt, "Transponder", true, 0, false},
        {"CARD", FieldType::SmallInt, "Go-Card", true, 0, false},
        hidden("STAT", FieldType::SmallInt),
    });
}

// Without an active transaction this does nothing and reports nothing, so callers may call it
// after any write.
void TDataModule1::CommitRetaining()
{
    if (tr1->InTransaction())
        tr1->CommitRetaining();
}

// Closing first lets the same query take a new statement. Once this returns, the previous result
// set is gone.
void OpenOn(db::Query *q, const QStringList &lines)
{
    q->Close();
    q->SQL = lines;
    q->Open();
}

// Returns ExecSQL's count of changed rows. The module's own callers ignore it.
int ExecOn(db::Query *q, const QStringList &lines)
{
    q->Close();
    q->SQL = lines;
    return q->ExecSQL();
}

// The litter row lands in q1 and replaces whatever q1 held. sNr is inserted into the statement
// exactly as given.
void TDataModule1::SearchWurfByRec(const QString &sNr)
{
    OpenOn(q1, {"select * from WURF where wuid = " + sNr});
}

// Returns an empty string on success. If the litter still has dogs, it returns the message and
// deletes nothing.
QString TDataModule1::DeleteWurf(int iWurfNr)
{
    const QString nr = QString::number(iWurfNr);
    OpenOn(q2, {"select lfnr from HUND where wuid = " + nr});
    // Any dog row that carries this wuid blocks the delete.
    if (!q2->Eof())
        return "Die Welpen sollen im Wurf zuerst gelöscht werden\rAchtung - löschen nicht möglich!!";
    // The litter's schema rows are removed before the litter row itself, and one commit below
    // covers both deletes.
    ExecOn(q1, {"delete from WURFSCHEMA where wuid = " + nr});
    ExecOn(q1, {"delete from WURF where wuid = " + nr});
    CommitRetaining();
    return {};
}

// With bCommit false the delete stays in the open transaction until a later CommitRetaining.
void TDataModule1::DeleteHund(bool bCommit, const QString &sLfdNr)
{
    ExecOn(q1, {"delete from HUND where lfnr = " + sLfdNr});
    if (bCommit)
        CommitRetaining();
}

// A litter or address number of zero or less changes nothing. Otherwise every dog of the litter
// gets iAdrNr as zunr, and the change is committed.
void TDataModule1::Zuechter_bei_Welpen(int iWNr, int iAdrNr)
{
    if (iWNr <= 0 || iAdrNr <= 0)
        return;
    ExecOn(q1, {"update HUND set zunr = " + QString::number(iAdrNr), "where wuid = " + QString::number(iWNr)});
    CommitRetaining();
}

// Reads the birth date through the dog's litter. An empty key, an unknown dog, or a litter with
// wuid 0 or below gives an empty string.
QString TDataModule1::GetWurftag(const QString &sLfdNr)
{
    if (sLfdNr.isEmpty())
        return {};
    OpenOn(q1, {"select wtag from WURF w, HUND h ",
                "where (w.wuid > 0) and (w.wuid = h.wuid) and (lfnr = " + sLfdNr + ")"});
    return q1->Eof() ? QString() : q1->FieldByName("wtag").AsString();
}

// Both outputs are cleared first, so every early return leaves them empty. VERK is trimmed and
// KAUF is not, and a NULL column leaves its output empty.
void TDataModule1::GetKaufdaten(int iET, int iHund, QString &sVerk, QString &sKauf)
{
    sVerk.clear();
    sKauf.clear();
    if (iET <= 0 || iHund <= 0)
        return;
    OpenOn(q3, {"select * from ET where ",
                "(adnr = " + QString::number(iET) + ") and (hund = " + QString::number(iHund) + ")"});
    if (q3->Eof())
        return;
    if (!q3->FieldByName("VERK").IsNull())
        sVerk = q3->FieldByName("VERK").AsString().trimmed();
    if (!q3->FieldByName("KAUF").IsNull())
        sKauf = q3->FieldByName("KAUF").AsString();
}

// Returns the first matching row's column, or an empty string when nothing matches. It runs on q3,
// so it replaces anything another caller left in q3.
QString TDataModule1::lookup(const QString &table, const QString &result, const QString &condition)
{
    OpenOn(q3, {"select " + result + " from " + table + " where ", condition});
    return q3->Eof() ? QString() : q3->FieldByName(result).AsString();
}

QString TDataModule1::GetHaarBez(const QString &sHaar)
{
    return sHaar.isEmpty() ? QString() : lookup("HAAR", "BEZ", "(HAARKZ = '" + sHaar + "')");
}

QString TDataModule1::GetRasseBez(const QString &sKZ)
{
    return sKZ.isEmpty() ? QString() : lookup("RASSE", "BEZ", "(ABK = '" + sKZ + "')");
}

QString TDataModule1::GetLGBez(const QString &sNr)
{
    // A number of "0" counts as no group, the same as an empty number, so no query runs.
    return sNr.isEmpty() || sNr == "0" ? QString() : lookup("LG", "LGNAME", "(LGNR = '" + sNr + "')");
}

QString TDataModule1::GetOGBez(const QString &sNr)
{
    // Same rule as GetLGBez: an empty number or "0" returns an empty name without querying.
    return sNr.isEmpty() || sNr == "0" ? QString() : lookup("OG", "BEZ", "(OG = '" + sNr + "')");
}

// iAnz is the number of addresses of the given type and iAdr is the first one's number. Callers
// check iAnz before they use iAdr.
void TDataModule1::GetUserDefault(int iTyp, int &iAdr, int &iAnz)
{
    OpenOn(q1, {"select adnr from ADR where typ = " + QString::number(iTyp)});
    q1->First();
    iAnz = q1->RecordCount();
    iAdr = q1->FieldByName("adnr").AsInteger();
}

// Keys below 1 are never looked up and count as missing. Otherwise the result is true exactly when
// a row exists.
bool TDataModule1::HundVorhanden(int iLfnr)
{
    if (iLfnr < 1)
        return false;
    OpenOn(q1, {"select 1 from Hund where lfnr = " + QString::number(iLfnr)});
    return !q1->Eof();
}

// Each posted order row is committed at once, with its datasets kept open.
void TDataModule1::tBestelAfterPost(db::Dataset &)
{
    CommitRetaining();
}

// Sets Anschrift to last name, a space, then first name. For example, NNAM "Maier" and VNAM "Eva"
// give "Maier Eva". An empty or NULL last name also gives an empty text.
void TDataModule1::q4CalcFields(db::Dataset &ds)
{
    const db::Field nnam = ds.FieldByName("NNAM"), vnam = ds.FieldByName("VNAM");
    // Joined as nullable values: a NULL first name makes the whole text empty.
    const bool hasName = !nnam.IsNull() && !nnam.AsString().isEmpty();
    ds.FieldByName("Anschrift").SetValue(hasName && !vnam.IsNull() ? nnam.AsString() + " " + vnam.AsString() : QString());
    const db::Field amme = ds.FieldByName("AMMENWELPE");
    // Any non-empty value other than "N" marks a nursing puppy with "A". NULL, an empty value and
    // "N" all give an empty mark.
    const bool welpe = !amme.IsNull() && !amme.AsString().isEmpty() && amme.AsString() != "N";
    ds.FieldByName("AWELPE").SetValue(welpe ? "A" : "");
}

// The stored full name wins for Hund. Without it, the call name and kennel name are joined, with
// the kennel name first when DREH is "J". For example, "Ajax" and "vom Hof" give "Ajax vom Hof",
// or "vom Hof Ajax" with "J". Failing that, the call name alone is used, and with no call name the
// result is empty.
void TDataModule1::qEinzHCalcFields(db::Dataset &ds)
{
    const db::Field name = ds.FieldByName("NAME"), rnam = ds.FieldByName("RNAM"), znam = ds.FieldByName("ZNAM");
    QString hund;
    if (!name.IsNull())
        hund = name.AsString();
    else if (!rnam.IsNull() && !znam.IsNull())
        hund = ds.FieldByName("DREH").AsString() == "J" ? znam.AsString() + " " + rnam.AsString()
                                                        : rnam.AsString() + " " + znam.AsString();
    else if (!rnam.IsNull())
        hund = rnam.AsString();
    ds.FieldByName("Hund").SetValue(hund);

    // Eigent puts first name before last name, the reverse of q4's Anschrift. The empty rules are
    // the same as there.
    const db::Field nnam = ds.FieldByName("NNAM"), vnam = ds.FieldByName("VNAM");
    const bool hasName = !nnam.IsNull() && !nnam.AsString().isEmpty();
    ds.FieldByName("Eigent").SetValue(hasName && !vnam.IsNull() ? vnam.AsString() + " " + nnam.AsString() : QString());
}
