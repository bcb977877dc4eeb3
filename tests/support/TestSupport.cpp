/*
 * Helpers shared by the test programs. Environment points the program's folders into a temporary
 * directory and copies in a template database. Sql is a separate QIBASE connection. Boxes answers
 * message boxes in the order expected. onModal scripts modal windows per Form, and startProgram
 * and stopProgram wrap the program's life. The responder and the modal hook are process-wide, so
 * ~Boxes and clearModalScripts put strict defaults back.
 */
#include "TestSupport.h"

#include "CreateDatabase.h"
#include "Internet.h"
#include "Main.h"
#include "Program.h"
#include "dbUnit.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QSqlError>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

namespace testing {

namespace {
// Each test program keeps the embedded engine's lock files in a folder of its
// own, which the programs it starts inherit: a program killed while it holds
// the engine's shared locks (a test that ends a child half-way, a time-out)
// cannot leave the other test programs waiting for them.
struct OwnLockFolder {
    // QTemporaryDir replaces the XXXXXX with a unique part, so parallel test programs get
    // different folders.
    QTemporaryDir dir{QDir::tempPath() + "/qzmox-locks-XXXXXX"};
    OwnLockFolder() { qputenv("FIREBIRD_LOCK", QFile::encodeName(dir.path())); }
};
// A namespace-scope object is constructed before main, so FIREBIRD_LOCK is set before any
// connection is made.
const OwnLockFolder lockFolder;

// A fresh database file is a copy of one made once per test program: making one from
// the schema takes a good half second, copying it a hundredth.
QString templateDatabase()
{
    // Static: the template is made on the first call only, and its folder is removed when the
    // program exits.
    static QTemporaryDir dir{QDir::tempPath() + "/qzmox-template-XXXXXX"};
    static const QString file = [] {
        const QString path = dir.filePath("QZMOX.FDB");
        QString error;
        if (!dbcreate::createDatabase(path, &error))
            qFatal("cannot create the test database: %s", qPrintable(error));
        return path;
    }();
    return file;
}
} // namespace

Boxes::Boxes()
{
    ui::setResponder([this](const ui::MessageRecord &r) { return answer(r); });
}

Boxes::~Boxes()
{
    // Once the Boxes is gone, any box fails the test instead of being answered silently.
    installStrictResponder();
}

void waitAllRead(const db::Dataset *dataset)
{
    // Each pass processes events for at most 50 ms. The last call delivers events posted by the
    // final fetch.
    while (dataset->fetching())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

void refuseCommitsWhile(Sql &sql, const QString &query)
{
    // The trigger runs on every commit and raises the exception while the query returns any row,
    // so the commit fails.
    sql.exec("create exception E_COMMIT_REFUSED 'commit refused'");
    sql.exec("create trigger T_COMMIT_REFUSED on transaction commit as begin "
             "if (exists(" + query + ")) then exception E_COMMIT_REFUSED; end");
}

void installStrictResponder()
{
    ui::setResponder([](const ui::MessageRecord &r) {
        QTest::qFail(qPrintable(QString("box without a Boxes: \"%1\": %2").arg(r.caption, r.text)), __FILE__, __LINE__);
        // Still answers after failing the test, so the code that showed the box can go on: mrNo
        // when a Nein button is offered, otherwise mrOk.
        return r.buttons.contains("&Nein") ? int(ui::mrNo) : int(ui::mrOk);
    });
}

void Boxes::expect(const QString &textPart, int answer)
{
    m_expected.append({textPart, answer});
}

void Boxes::clear()
{
    m_expected.clear();
    m_shown.clear();
}

int Boxes::answer(const ui::MessageRecord &record)
{
    m_shown.append(record);
    // Only the first expectation is tried, by substring. Boxes must therefore come in the order
    // expected, and an earlier box is matched against the wrong text.
    if (!m_expected.isEmpty() && record.text.contains(m_expected.first().textPart))
        return m_expected.takeFirst().answer;
    QTest::qFail(qPrintable(QString("unexpected box \"%1\": %2").arg(record.caption, record.text)),
                 __FILE__, __LINE__);
    // An unexpected box is still recorded in m_shown.
    return record.buttons.contains("&Nein") ? ui::mrNo : ui::mrOk;
}

Environment::Environment(Data data)
{
    m_common = m_dir.path() + "/common";
    // Settings, common documents and XDG data all go into this environment's temporary directory.
    qputenv("QZMOX_SETTINGS_DIR", QFile::encodeName(m_dir.path() + "/settings"));
    qputenv("QZMOX_COMMON_DOCUMENTS", QFile::encodeName(m_common));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + "/share"));
    sys::setInternetStateOverride(false);   // tests never go on the internet
    // NoCommonFolder stops before the data folder is made.
    if (data == Data::NoCommonFolder)
        return;
    QDir().mkpath(dataFolder());
    if (data == Data::Database
        && !(QFile::copy(templateDatabase(), databaseFile())
             && QFile::setPermissions(databaseFile(), QFile::ReadOwner | QFile::WriteOwner)))
        qFatal("cannot copy the test database to %s", qPrintable(databaseFile()));
}

std::unique_ptr<db::Database> openDatabase(const Environment &env)
{
    auto database = std::make_unique<db::Database>("test");
    database->DatabaseName = env.databaseFile();
    database->Params = QStringList{"user_name=SYSDBA", "password=gravelbox"};
    database->Open();
    return database;
}

// A random connection name lets several Sql objects exist side by side among Qt's named
// connections.
Sql::Sql(const QString &file) : m_name(QUuid::createUuid().toString())
{
    QSqlDatabase c = QSqlDatabase::addDatabase("QIBASE", m_name);
    c.setDatabaseName(file);
    c.setUserName("SYSDBA");
    c.setPassword("gravelbox");
    if (!c.open())
        qFatal("cannot open %s: %s", qPrintable(file), qPrintable(c.lastError().text()));
}

Sql::~Sql()
{
    // database(name, false) returns the connection without opening it. It is closed before
    // removeDatabase drops the name.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

void Sql::exec(const QString &statement)
{
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    if (!q.exec(statement))
        QTest::qFail(qPrintable(statement + ": " + q.lastError().text()), __FILE__, __LINE__);
}

QList<QVariantList> Sql::rows(const QString &statement)
{
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    // Forward-only, since the rows are read once in order.
    q.setForwardOnly(true);
    if (!q.exec(statement))
        QTest::qFail(qPrintable(statement + ": " + q.lastError().text()), __FILE__, __LINE__);
    QList<QVariantList> result;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        result << row;
    }
    return result;
}

QVariant Sql::value(const QString &statement)
{
    const auto r = rows(statement);
    // An empty result gives an invalid QVariant.
    return r.isEmpty() ? QVariant() : r.first().value(0);
}

std::unique_ptr<Environment> startProgramOn(const std::function<void(Sql &)> &fill)
{
    auto env = std::make_unique<Environment>();
    // The data is filled in before startProgram, so the program opens a database that is already
    // filled.
    if (fill) {
        Sql sql(env->databaseFile());
        fill(sql);
    }
    startProgram();
    if (!DataModule1->dbLocal->Connected())
        QTest::qFail("the program did not open its database", __FILE__, __LINE__);
    return env;
}

int textRoom(const QLineEdit *edit)
{
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    const QMargins margins = edit->textMargins();
    // Subtracts the edit's 2-pixel margin on each side from the contents rectangle.
    return contents.width() - margins.left() - margins.right() - 2 * 2;   // the edit's own margin on each side
}

int nameRoom(const ui::CodeComboBox *box)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    // The room left for the name once the code part and 4 pixels are taken off the edit field.
    return field.width() - box->codeWidth() - 4;
}

QPoint rowCentre(ui::DbGrid *grid, int row)
{
    int column = 0;
    // Skips hidden columns to the first visible one. This loop expects the grid to have one.
    while (grid->isColumnHidden(column))
        ++column;
    return grid->visualRect(grid->model()->index(row, column)).center();
}

void releaseKey(QWidget *window, Qt::Key key)
{
    // The key press may have opened a modal window, so the release goes to the focus widget of the
    // active modal window, or else of widget's window.
    QWidget *active = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window->window();
    QWidget *focus = active->focusWidget();
    QTest::keyRelease(focus ? focus : active, key);
}

void keyStroke(QWidget *widget, Qt::Key key)
{
    QTest::keyPress(widget, key);
    releaseKey(widget, key);
}

namespace {
QHash<ui::Form *, std::function<void()>> &modalScripts()
{
    static QHash<ui::Form *, std::function<void()>> scripts;
    return scripts;
}
} // namespace

void onModal(ui::Form *form, std::function<void()> act)
{
    modalScripts()[form] = std::move(act);
    // One hook serves every form and picks the script by form. A form with no script fails the
    // test. A window still visible after its script is closed, so ShowModal returns.
    ui::Form::setModalHook([](ui::Form *f) {
        if (modalScripts().contains(f))
            modalScripts().value(f)();
        else
            QTest::qFail(qPrintable("unexpected window " + f->objectName()), __FILE__, __LINE__);
        if (f->isVisible())
            f->QWidget::close();
    });
}

void clearModalScripts()
{
    modalScripts().clear();
    ui::Form::setModalHook({});
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void startProgram()
{
    CreateForms();
    // When CreateForms ended in Terminate, the main window is not shown.
    if (ui::Application::terminated())
        return;
    MainForm->show();
    // The first activation is queued behind the showing.
    QCoreApplication::processEvents();
    // Two passes are needed because the activation is posted while the first pass handles the
    // showing.
    QCoreApplication::processEvents();
}

void stopProgram()
{
    FreeForms();
    // Resets the terminated flag so the next startProgram is not ended at once.
    ui::Application::resetTerminated();
}

} // namespace testing
