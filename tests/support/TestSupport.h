#pragma once
// What every test of the program needs: a fresh database file in a temporary data
// folder, a settings store of its own, the windows created as the program creates
// them, and the answers to the message boxes.
#include "CodeComboBox.h"
#include "Database.h"
#include "Dataset.h"
#include "DbGrid.h"
#include "Form.h"
#include "Guard.h"
#include "Msg.h"

#include <QLineEdit>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <functional>
#include <memory>

namespace testing {

// The boxes a test expects, in order, each with its answer. A box nobody
// expected fails the test (and is answered OK / No).
class Boxes {
public:
    Boxes();
    ~Boxes();
    // Expects a box whose text contains textPart; answers it with answer.
    void expect(const QString &textPart, int answer = ui::mrOk);
    // Every box shown so far.
    const QList<ui::MessageRecord> &shown() const { return m_shown; }
    // Whether every expected box came.
    bool allAnswered() const { return m_expected.isEmpty(); }
    void clear();

private:
    int answer(const ui::MessageRecord &record);
    struct Expected { QString textPart; int answer; };
    QList<Expected> m_expected;
    QList<ui::MessageRecord> m_shown;
};

// A temporary common-documents folder with the data folder "QZ-MOX" holding a
// fresh QZMOX.FDB, and a temporary settings store.
class Environment {
public:
    enum class Data { Database, EmptyDataFolder, NoCommonFolder };
    explicit Environment(Data data = Data::Database);
    QString commonFolder() const { return m_common; }
    QString dataFolder() const { return m_common + "/QZ-MOX/"; }
    QString databaseFile() const { return dataFolder() + "QZMOX.FDB"; }

private:
    QTemporaryDir m_dir;
    QString m_common;
};

// A connection of its own to a database file: sees only what was committed.
class Sql {
public:
    explicit Sql(const QString &file);
    ~Sql();
    void exec(const QString &statement);   // fails the test on an error
    QVariant value(const QString &statement);   // first column of the first row
    QList<QVariantList> rows(const QString &statement);

private:
    QString m_name;
};

// Makes the engine refuse every commit while a row answers query ("select 1 from ..."),
// as a full disk would refuse it. Connections opened afterwards know it.
void refuseCommitsWhile(Sql &sql, const QString &query);

// The data layer's own connection to the environment's database file, opened.
std::unique_ptr<db::Database> openDatabase(const Environment &env);

// Fails the running test on any message box (no Boxes is expecting one).
void installStrictResponder();

// Runs the event loop until dataset has read its last row in the background, and
// once more for what follows that row. No deadline of its own: a slow machine
// never fails a test, and the test runner's timeout ends a hang.
void waitAllRead(const db::Dataset *dataset);

class Sql;
// A fresh environment whose database fill has filled (an empty fill leaves the delivered
// rows), with the program started on it.
std::unique_ptr<Environment> startProgramOn(const std::function<void(Sql &)> &fill);

// The room a line edit gives its text, taken from the style as the edit paints it.
int textRoom(const QLineEdit *edit);
// The room a code box gives the name of its selected entry (right of the code column).
int nameRoom(const ui::CodeComboBox *box);

// The centre of a row's first visible cell in a grid, where a click takes the row.
QPoint rowCentre(ui::DbGrid *grid, int row);

// A key as a keyboard types it: the press goes to widget, the release to the widget
// that has the focus after the press (a press that moved the focus, or opened and
// closed a window, sends its release elsewhere).
void keyStroke(QWidget *widget, Qt::Key key);
// The release alone, to the focus widget of the open modal window, else of window.
void releaseKey(QWidget *window, Qt::Key key);

// Scripts for modal windows, by window: each runs inside its window's modal loop;
// a window its script leaves open is closed by its close box. Any other modal
// window fails the test.
void onModal(ui::Form *form, std::function<void()> act);
void clearModalScripts();   // and the modal hook with them

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString &path);

// Creates the windows as the program block does and shows the main window, so its
// first activation runs; stopProgram frees everything again.
void startProgram();
void stopProgram();

} // namespace testing

// Like QTEST_MAIN, with the program's application object (its error guard).
#define QZMOX_TEST_MAIN(TestClass)                                  \
    int main(int argc, char *argv[])                                \
    {                                                               \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))         \
            qputenv("QT_QPA_PLATFORM", "offscreen");                \
        ui::Application app(argc, argv);                            \
        testing::installStrictResponder();                          \
        TestClass tc;                                               \
        return QTest::qExec(&tc, argc, argv);                       \
    }
