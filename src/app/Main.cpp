#include "Main.h"
#include "WurfUtil.h"
#include "dbUnit.h"

#include "Folders.h"
#include "Guard.h"
#include "TextCodec.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QVBoxLayout>

TMainForm *MainForm = nullptr;

namespace {
constexpr int CSIDL_PERSONAL = 0x05;
constexpr int CSIDL_COMMON_DOCUMENTS = 0x2E;

QString withSlash(const QString &path)
{
    return path.endsWith('/') ? path : path + '/';
}

void runOn(db::Query *q, const QString &statement)
{
    q->Close();
    q->SQL = QStringList{statement};
    q->ExecSQL();
}

void openOn(db::Query *q, const QString &statement)
{
    q->Close();
    q->SQL = QStringList{statement};
    q->Open();
}
} // namespace

TMainForm::TMainForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("MainForm");
    setWindowTitle("QZ - MOX");
    setMinimumSize(800, 600);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    StatBarMain = new ui::PanelStatusBar(this);
    StatBarMain->setObjectName("StatBarMain");
    StatBarMain->addPanel(250);
    StatBarMain->addPanel(0);
    layout->addWidget(StatBarMain);
    FormCreate();
}

QString TMainForm::GetSpecialFolder(int folder)
{
    switch (folder) {
    case CSIDL_COMMON_DOCUMENTS: return sys::commonDocumentsFolder();
    case CSIDL_PERSONAL: return sys::personalFolder();
    default: return {};
    }
}

void TMainForm::FormCreate()
{
    sInitialDir = sys::programFolder();
    QString path = GetSpecialFolder(CSIDL_COMMON_DOCUMENTS);
    if (path.isEmpty()) {
        ui::ShowMessage("Die Windowsfunktion \"GetSpecialFolder(Handle, $2e)\" funktioniert nicht!");
        ui::Application::Terminate();
        return;
    }
    if (!QDir(path).exists()) {
        ui::ShowMessage("Fehler: Pfad '" + path + "' nicht gefunden");
        return;
    }
    path += "/QZ-MOX";
    if (!QDir(path).exists() && !QDir().mkpath(path)) {
        ui::ShowMessage("Verzeichnis " + path + " konnte nicht erstellt werden!");
        ui::Application::Terminate();
        return;
    }
    sDBDir = withSlash(path);
    first = true;
}

void TMainForm::FormShow()
{
}

void TMainForm::FormActivate()
{
    if (!first)
        return;
    first = false;
    bINI = true;
    sPAGEOben = "0,7";
    sPAGEUnten = "0,7";
    sPAGELinks = "2,0";
    sPAGERechts = "0,7";

    const QString file = sDBDir + "QZMOX.FDB";
    DataModule1->dbLocal->Close();
    DataModule1->dbLocal->DatabaseName.clear();
    if (!QFile::exists(file)) {
        ui::ApplicationMessageBox("Die Datenbank - " + file + " wurde nicht gefunden !", "Achtung", ui::MB_OK);
        ui::Application::Terminate();
        return;
    }
    DataModule1->dbLocal->DatabaseName = file;
    DataModule1->dbLocal->Open();

    WidenWTNA();
    UpdateHaar();
    ImportOGUpdate();
    AddMissingColumns();

    StatBarMain->Panels(0)->clear();
}

void TMainForm::WidenWTNA()
{
    db::Query *q1 = DataModule1->q1;
    openOn(q1, "select rdb$character_length from rdb$fields where rdb$field_name = "
               "(select rdb$field_source from rdb$relation_fields where rdb$field_name = 'WTNA')");
    q1->First();
    if (q1->Eof())
        return;
    const QString length = q1->FieldByName("rdb$character_length").AsString();
    if (!length.isEmpty() && Str2Int(length) < 40) {
        runOn(q1, "alter table WURF alter column WTNA type varchar(40)");
        DataModule1->tr1->Commit();
    }
}

void TMainForm::UpdateHaar()
{
    db::Query *q1 = DataModule1->q1;
    db::Transaction *tr1 = DataModule1->tr1;
    openOn(q1, "select * from HAAR");
    if (!q1->Eof()) {
        runOn(q1, "delete from HAAR");
        tr1->Commit();
    }
    for (const char *row : {"insert into HAAR values(1, '','')",
                            "insert into HAAR values(2, 'st','stockhaarig')",
                            "insert into HAAR values(3, 'lsth','langstockhaarig mit Unterwolle')",
                            "insert into HAAR values(4, 'lstho','langstockhaarig ohne Unterwolle')",
                            "insert into HAAR values(5, 'lh','langhaarig')"}) {
        runOn(q1, row);
        tr1->Commit();
    }
}

namespace {

// Cuts the text before the next "|" off the rest, together with one more character.
QString takeField(QString &rest)
{
    const int bar = rest.indexOf('|');
    const QString field = bar < 0 ? QString() : rest.left(bar);
    rest.remove(0, field.size() + 1);
    return field;
}

int intOrDefault(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

void TMainForm::ImportOGUpdate()
{
    const QString file = sDBDir + "og_update.txt";
    if (!QFile::exists(file))
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw db::DbError("Die Datei " + file + " kann nicht gelesen werden.");
    const QStringList lines = sys::decodeText(in.readAll()).split('\n');
    in.close();

    // The old groups go only when every new one is in: one transaction, rolled back on any error.
    db::Query *q = DataModule1->qWithParams;
    db::Transaction *tr1 = DataModule1->tr1;
    tr1->Commit();
    try {
        runOn(q, "delete from OG");
        q->SQL = QStringList{"insert into OG(OG, LG, BEZ, AKT, STAT) values(:ognr, :lgnr, :bez, :aktiv, 0)"};
        q->Prepare();
        for (QString line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
            QString nr, lg, name, aktiv = "0";
            if (!line.trimmed().isEmpty()) {
                nr = takeField(line);
                lg = takeField(line);
                name = takeField(line);
                aktiv = line.trimmed();
            }
            if (intOrDefault(nr, -1) < 0 || intOrDefault(lg, -1) < 0)
                continue;
            q->ParamByName("ognr").SetAsInteger(intOrDefault(nr, -1));
            q->ParamByName("lgnr").SetAsInteger(intOrDefault(lg, -1));
            q->ParamByName("bez").SetAsString(name);
            q->ParamByName("aktiv").SetAsInteger(intOrDefault(aktiv, 0));
            q->ExecSQL();
        }
        tr1->Commit();
    } catch (...) {
        tr1->Rollback();
        throw;
    }
    QFile::remove(file);
}

void TMainForm::AddMissingColumns()
{
    static const struct { const char *table, *column, *change; } checks[] = {
        {"ET", "TYP", "alter table ET add typ smallint default 0 not null"},
        {"HUND", "METNR", "alter table HUND add METNR Integer DEFAULT 0"},
        {"HUND", "AMMENWELPE", "alter table HUND add ammenwelpe varchar(1) default 'N' not null;"},
    };
    db::Query *q1 = DataModule1->q1;
    for (const auto &check : checks) {
        openOn(q1, QString("SELECT * FROM RDB$RELATION_FIELDS a where a.RDB$RELATION_NAME = '%1' "
                           "and a.RDB$FIELD_NAME = '%2'").arg(check.table, check.column));
        if (q1->Eof()) {
            runOn(q1, check.change);
            DataModule1->tr1->Commit();
        }
    }
    q1->Close();
    q1->SQL.clear();
}

void TMainForm::FormClose(ui::CloseAction &action)
{
    if (ui::MessageDlg("Wollen Sie QZ-MOX wirklich beenden ?", ui::DlgKind::Confirmation, ui::mbYes | ui::mbNo)
        == ui::mrYes)
        action = ui::CloseAction::caFree;
    else
        action = ui::CloseAction::caNone;
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the main window.
    if (event->key() == Qt::Key_Escape)
        return;
    ui::Form::keyPressEvent(event);
}
