/*
 * Exercises the Registry emulation and the AppStorage helpers on top of it. Keys live in one store
 * file per hive, inside the folder named by QZMOX_SETTINGS_DIR. initTestCase must run first: it
 * points that variable, HOME and XDG_CONFIG_HOME into a private temporary folder, and the
 * current-user shell folders are derived from that setup. The store persists across Registry
 * objects and across test functions. Key paths accept either slash, any case, and a leading
 * backslash for an absolute path.
 */
#include "Folders.h"
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace sys;

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void keysAndValueNamesIgnoreCase();
    void missingKeysAndValues();
    void relativeOpeningAndReadOnly();
    void appStorageBooleanTexts_data();
    void appStorageBooleanTexts();
    void appStorageWritesTrueFalse();
    void currentUserShellFolders();

private:
    // Lives as long as the test object, so the folders the environment variables point at stay
    // valid for every test.
    QTemporaryDir home;
};

void TestRegistry::initTestCase()
{
    QVERIFY(home.isValid());
    // Set before any Registry exists, so every store file lands in the temporary folder.
    qputenv("QZMOX_SETTINGS_DIR", QFile::encodeName(home.filePath("settings")));
    // Documents in a German-named folder below a home folder of the test's own.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    QDir(home.path()).mkpath(".config");
    QDir(home.path()).mkpath("Dokumente");
    QFile dirs(home.filePath(".config/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    // Maps the documents folder to "Dokumente"; currentUserShellFolders expects personalFolder and
    // both Personal values to follow from this line.
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
}

void TestRegistry::keysAndValueNamesIgnoreCase()
{
    Registry writer;
    QVERIFY(writer.OpenKey("SOFTWARE\\QZMOX", true));
    QVERIFY(writer.WriteString("FormHeight", "720"));
    AppStorage::WriteBoolean("SHOW_ON_STARTUP", false);
    // A Registry built without a hive writes to the local-machine store file.
    QVERIFY(QFile::exists(Registry::storeFolder() + "/HKEY_LOCAL_MACHINE.ini"));

    Registry reader;
    QVERIFY(reader.OpenKey("software/qzmox", false));
    QCOMPARE(reader.ReadString("formheight"), QStringLiteral("720"));
    // AppStorage uses the same local-machine key SOFTWARE\QZMOX and stores booleans as upper-case
    // text.
    QCOMPARE(reader.ReadString("Show_On_Startup"), QStringLiteral("FALSE"));  // beside FormHeight
    QVERIFY(!Registry(Hive::CurrentUser).KeyExists("software\\qzmox"));        // hives are apart
}

void TestRegistry::missingKeysAndValues()
{
    Registry reg;
    QVERIFY(!reg.OpenKey("software\\nirgends", false));
    QVERIFY(!reg.OpenKeyReadOnly("software\\nirgends"));
    QCOMPARE(reg.ReadString("FormHeight"), QString());  // no key open

    QVERIFY(reg.OpenKey("software\\leer\\neu", true));
    QVERIFY(!reg.ValueExists("UserPath"));
    QCOMPARE(reg.ReadString("UserPath"), QString());

    // A fresh object sees what the first one created, because the state lives in the store file,
    // not in the object.
    Registry later;  // a created key without values stays, and so do the keys along its path
    QVERIFY(later.KeyExists("SOFTWARE\\Leer\\Neu"));
    QVERIFY(later.KeyExists("software\\leer"));
    // A prefix of a key's name is not a key.
    QVERIFY(!later.KeyExists("software\\leer\\ne"));
    QVERIFY(later.OpenKeyReadOnly("software\\leer\\neu"));
}

void TestRegistry::relativeOpeningAndReadOnly()
{
    Registry reg;
    QVERIFY(reg.OpenKey("software\\qzmox", true));
    QVERIFY(reg.OpenKey("Unter", true));
    // A relative name is appended to the current key; currentKey reports the path lower-cased with
    // forward slashes.
    QCOMPARE(reg.currentKey(), QStringLiteral("software/qzmox/unter"));
    // A failed open leaves the previously opened key current.
    QVERIFY(!reg.OpenKey("fehlt", false));
    QCOMPARE(reg.currentKey(), QStringLiteral("software/qzmox/unter"));
    QVERIFY(reg.OpenKeyReadOnly("\\SOFTWARE\\QZMOX"));
    QCOMPARE(reg.currentKey(), QStringLiteral("software/qzmox"));
    // A key opened read-only refuses writes, and the value is not created.
    QVERIFY(!reg.WriteString("FormWidth", "500"));
    QVERIFY(!reg.ValueExists("FormWidth"));
}

void TestRegistry::appStorageBooleanTexts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("TRUE") << "TRUE" << false << true;
    QTest::newRow("yes") << "yes" << false << true;
    QTest::newRow("Y") << "Y" << false << true;
    QTest::newRow("False") << "False" << true << false;
    QTest::newRow("NO") << "NO" << true << false;
    QTest::newRow("n") << "n" << true << false;
    // Only TRUE/yes/Y and False/NO/n in any case are read as booleans; any other text, such as "1"
    // or "ja", yields the default.
    QTest::newRow("other text, default yes") << "1" << true << true;
    QTest::newRow("other text, default no") << "ja" << false << false;
    QTest::newRow("missing, default yes") << QString() << true << true;
    QTest::newRow("missing, default no") << QString() << false << false;
}

void TestRegistry::appStorageBooleanTexts()
{
    QFETCH(QString, stored);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    Registry reg;
    QVERIFY(reg.OpenKey("SOFTWARE\\QZMOX", true));
    // A name written in no row tests the missing case, since "FLAG" already holds an earlier row's
    // text.
    const QString name = stored.isNull() ? QStringLiteral("NIE_GESCHRIEBEN") : QStringLiteral("FLAG");
    if (!stored.isNull())
        QVERIFY(reg.WriteString(name, stored));
    QCOMPARE(AppStorage::ReadBoolean(name, defaultValue), expected);
}

void TestRegistry::appStorageWritesTrueFalse()
{
    Registry reg;
    QVERIFY(reg.OpenKey("software\\qzmox", true));
    AppStorage::WriteBoolean("SHOW_ON_STARTUP", true);
    QCOMPARE(reg.ReadString("SHOW_ON_STARTUP"), QStringLiteral("TRUE"));
    QVERIFY(AppStorage::ReadBoolean("SHOW_ON_STARTUP", false));
    AppStorage::WriteBoolean("SHOW_ON_STARTUP", false);
    QCOMPARE(reg.ReadString("SHOW_ON_STARTUP"), QStringLiteral("FALSE"));
    QVERIFY(!AppStorage::ReadBoolean("SHOW_ON_STARTUP", true));
}

void TestRegistry::currentUserShellFolders()
{
    QCOMPARE(personalFolder(), home.filePath("Dokumente"));
    const QStringList path = {"software", "microsoft", "windows", "currentversion", "explorer"};
    // Each component is opened relative to the one before, which proves every intermediate key
    // exists.
    for (const QString &last : {QStringLiteral("Shell Folders"), QStringLiteral("User Shell Folders")}) {
        Registry reg(Hive::CurrentUser);
        for (const QString &component : path + QStringList{last})
            QVERIFY2(reg.OpenKeyReadOnly(component), qPrintable(component));
        QVERIFY(reg.ValueExists("Personal"));
    }
    Registry reg(Hive::CurrentUser);
    QVERIFY(reg.OpenKeyReadOnly("software\\microsoft\\windows\\currentversion\\explorer\\shell folders"));
    // Shell Folders holds the expanded documents path, User Shell Folders the %USERPROFILE% form
    // with a backslash.
    QCOMPARE(reg.ReadString("Personal"), home.filePath("Dokumente"));
    QVERIFY(reg.OpenKeyReadOnly("\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"));
    QCOMPARE(reg.ReadString("Personal"), QStringLiteral("%USERPROFILE%\\Dokumente"));

    Registry machine(Hive::LocalMachine);
    // These folder keys exist only in the current-user hive.
    QVERIFY(!machine.OpenKeyReadOnly("software\\microsoft\\windows\\currentversion\\explorer\\shell folders"));
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
