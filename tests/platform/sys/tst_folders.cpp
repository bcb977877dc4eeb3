/*
 * Checks that sys::findCaseInsensitive resolves a name below a folder to the file actually on disk
 * whatever the case of each path component, and that programVersion can be overridden and
 * restored. For each data row, findCaseInsensitive builds a fresh temporary folder holding three
 * empty files and compares the cleaned result against the expected path. A name with no matching
 * file comes back as given, joined below the folder. programVersionHasFourParts checks the normal
 * version's shape, sets an override, then clears it.
 */
#include "Folders.h"
#include "Version.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace sys;

class TestFolders : public QObject {
    Q_OBJECT
private slots:
    void findCaseInsensitive_data();
    void findCaseInsensitive();
    void programVersionHasFourParts();
};

void TestFolders::findCaseInsensitive_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");  // relative to the folder
    QTest::newRow("exact") << "Formulare/dna-befundbogen_GoCard.DOC" << "Formulare/dna-befundbogen_GoCard.DOC";
    QTest::newRow("other case of the extension") << "Formulare/dna-befundbogen_GoCard.doc"
                                                << "Formulare/dna-befundbogen_GoCard.DOC";
    QTest::newRow("every component") << "formulare/DNA-BEFUNDBOGEN_GOCARD.doc" << "Formulare/dna-befundbogen_GoCard.DOC";
    // Backslashes count as path separators: "FORMULARE\\…" must resolve to the "Formulare"
    // subfolder on disk.
    QTest::newRow("backslashes") << "FORMULARE\\Kontrollbogen für ID-Beauftrage.doc"
                                 << "Formulare/Kontrollbogen für ID-Beauftrage.doc";
    QTest::newRow("picture") << "checked_big.JPG" << "Checked_Big.jpg";
    QTest::newRow("missing gives the exact path") << "Formulare/fehlt.doc" << "Formulare/fehlt.doc";
}

void TestFolders::findCaseInsensitive()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // A new temporary folder per row keeps files from one row out of the next.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Formulare");
    for (const char *file : {"Formulare/dna-befundbogen_GoCard.DOC", "Formulare/Kontrollbogen für ID-Beauftrage.doc",
                             "Checked_Big.jpg"}) {
        // fromUtf8 is needed because one name holds the non-ASCII "ü", which must match byte for
        // byte apart from case.
        QFile f(dir.filePath(QString::fromUtf8(file)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // cleanPath normalises the returned path, so only the resolved components decide the
    // comparison.
    QCOMPARE(QDir::cleanPath(sys::findCaseInsensitive(dir.path(), name)), dir.filePath(expected));
}

void TestFolders::programVersionHasFourParts()
{
    // The normal version has four dot-separated digit groups, as in "2018.1.0.1".
    QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(programVersion()).hasMatch());
    setProgramVersionOverride("2018.1.0.1");
    QCOMPARE(programVersion(), QStringLiteral("2018.1.0.1"));
    // A null string clears the override, so programVersion falls back to its normal value.
    setProgramVersionOverride(QString());
    QVERIFY(programVersion() != QStringLiteral("2018.1.0.1"));
}

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
