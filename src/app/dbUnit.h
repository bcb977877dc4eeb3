#pragma once
// The data module: the one connection, its transaction, the shared queries and
// tables, and the lookups and deletes every form uses.
#include "DataSource.h"
#include "Database.h"
#include "Dataset.h"

#include <QObject>

// The placeholder dogs of a missing father and mother.
constexpr int cVaterUnbekannt = 9999999;
constexpr int cMutterUnbekannt = 8888888;

// Codes of ADR.TYP.
enum : int {
    adrTypZuechter = 0, adrTypAufzuechter = 1, adrTypEigentuemer = 2, adrTypZuchtwart = 3,
    adrTypTierarzt = 4, adrTypIDBeauftragte = 5, adrTypRechnungsadresse = 6,
    adrTypIDBBenutzer = 7, adrTypOGAmtstraeger = 8, adrTypZuechterBenutzer = 9
};
// Codes of HUND.STAT, WURF.STAT and ET.TYP.
enum : int { hundStatAngelegt = 2, hundStatGeaendert = 6 };
enum : int { wurfStatWurf = 1, wurfStatEinzelhund = 2, wurfStatEltern = 3 };
enum : int { etTypEigentuemer = 0, etTypMiteigentuemer = 1 };

class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(QObject *parent = nullptr);

    db::Database *dbLocal;
    db::Transaction *tr1;
    db::Query *q1, *q2, *q3, *q4, *q5, *qAdr, *qEinzH, *qWithParams;
    db::Table *tBestel, *tHaar, *tRasse, *tLkz;
    db::DataSource *dsq1, *dsq2, *dsq3, *dsq4, *dsq5, *dsqAdr, *dsqEinzH, *dsBestel;
    db::DataSource *HaarDS, *RasseDS, *LkzDS;

    void SearchWurfByRec(const QString &sNr);
    QString DeleteWurf(int iWurfNr);
    void DeleteHund(bool bCommit, const QString &sLfdNr);
    void Zuechter_bei_Welpen(int iWNr, int iAdrNr);
    QString GetWurftag(const QString &sLfdNr);
    void GetKaufdaten(int iET, int iHund, QString &sVerk, QString &sKauf);
    QString GetHaarBez(const QString &sHaar);
    QString GetRasseBez(const QString &sKZ);
    QString GetLGBez(const QString &sNr);
    QString GetOGBez(const QString &sNr);
    void GetUserDefault(int iTyp, int &iAdr, int &iAnz);
    bool HundVorhanden(int iLfnr);

    void tBestelAfterPost(db::Dataset &dataSet);
    void q4CalcFields(db::Dataset &dataSet);
    void qEinzHCalcFields(db::Dataset &dataSet);
    void DataModuleCreate() {}

    // "Commit retaining": when the transaction is active, commit it and keep every dataset open.
    void CommitRetaining();

private:
    db::Query *makeQuery(const char *name);
    db::DataSource *makeSource(const char *name, db::Dataset *dataset);
    QString lookup(const QString &table, const QString &result, const QString &condition);
    void setPersistentFields();
};

extern TDataModule1 *DataModule1;

// A statement on a query: close it, put the statement's lines in, then open it (a
// read) or run it (a write).
void OpenOn(db::Query *q, const QStringList &lines);
int ExecOn(db::Query *q, const QStringList &lines);   // the number of rows the write changed
