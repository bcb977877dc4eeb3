// qzmox-generate [--size <factor>] <file>: creates a database file of a club's size to measure the
// program on: 30,000 addresses, 20,000 litters with their puppies, the parents
// and further dogs with their birth records or single-dog records, 100,000 dogs
// in all. The same file comes out of every run (fixed seed). Its index statistics
// are those of a file created empty and filled through the program: the engine
// computed them on empty tables; the program's start-up upkeep refreshes them.
#include "ClubNames.h"
#include "CreateDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using namespace clubnames;

// A club's file at size factor 1; the factor multiplies all three.
constexpr int kAddresses = 30000;
constexpr int kLitters = 20000;
constexpr int kDogs = 100000;
constexpr int kFirstDog = 10000000;   // above the placeholder dogs, as GetNextKey continues
constexpr int kFirstAddress = 11;     // the address key rule starts at 11
constexpr int kFatherUnknown = 9999999;
constexpr int kMotherUnknown = 8888888;

class Random {
public:
    int below(int n) { return int(m_gen() % unsigned(n)); }
    bool chance(int percent) { return below(100) < percent; }
    const QString &pick(const QStringList &list) { return list[below(int(list.size()))]; }
    int pick(const std::vector<int> &list) { return list[size_t(below(int(list.size())))]; }
    // Skewed towards the front: a few breeders breed many litters.
    int pickSkewed(const std::vector<int> &list) { return list[size_t(below(below(int(list.size())) + 1))]; }
    QDate dateBetween(QDate from, QDate to) { return from.addDays(below(int(from.daysTo(to)) + 1)); }

private:
    std::mt19937 m_gen{20260101u};
};

// One prepared insert, executed once per row inside the open transaction.
class Inserter {
public:
    Inserter(const QSqlDatabase &db, const QString &table, const QStringList &columns)
        : m_query(db), m_table(table)
    {
        const QString marks = QStringList(columns.size(), "?").join(", ");
        if (!m_query.prepare(QString("insert into %1 (%2) values (%3)").arg(table, columns.join(", "), marks)))
            throw std::runtime_error(qPrintable(table + ": " + m_query.lastError().text()));
    }
    void add(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values[i]);
        if (!m_query.exec())
            throw std::runtime_error(qPrintable(m_table + ": " + m_query.lastError().text()));
        ++m_rows;
    }
    int rows() const { return m_rows; }

private:
    QSqlQuery m_query;
    QString m_table;
    int m_rows = 0;
};

const QVariant kNull;
QVariant yesNo(bool yes) { return yes ? "J" : "N"; }
QVariant dateOrNull(bool given, QDate date) { return given ? QVariant(date) : kNull; }

struct Address {
    int adnr = 0;
    int mgnr = 0;
    QString name;     // first and last name, as a seller is written
    QString kennel;   // breeders: the kennel name
    bool kennelFirst = false;
    int og = 0;
    char nextLetter = 'A';
};

struct Dog {
    int lfnr;
    QDate born;
};

// Dogs of one sex by date of birth, to find parents of breeding age for a litter.
class Pool {
public:
    void add(const Dog &dog) { m_dogs.push_back(dog); }
    void sort() { std::sort(m_dogs.begin(), m_dogs.end(), [](const Dog &a, const Dog &b) { return a.born < b.born; }); }
    // A dog born between from and to; 0 when there is none.
    int pick(Random &rnd, QDate from, QDate to) const
    {
        const auto lo = std::lower_bound(m_dogs.begin(), m_dogs.end(), from,
                                         [](const Dog &d, QDate x) { return d.born < x; });
        const auto hi = std::upper_bound(lo, m_dogs.end(), to, [](QDate x, const Dog &d) { return x < d.born; });
        return lo == hi ? 0 : (lo + rnd.below(int(hi - lo)))->lfnr;
    }

private:
    std::vector<Dog> m_dogs;
};

class Generator {
public:
    Generator(const QSqlDatabase &db, int size);
    void run();
    void printCounts(QTextStream &out) const;

private:
    void readLocalGroups();
    int addressType(int index);
    void addAddress(int index);
    QString kennelName(bool &first);
    struct Postal { QString lkz, plz, ort, str, hnr; };
    Postal postal();
    void addFoundationDogs(int count);
    void addLitter(int wuid, QDate born, int size);
    int addDog(int wuid, QDate born, const Address &breeder, bool male, QChar letter);
    int pickParent(bool male, QDate litterBorn);
    void addOwnership(int lfnr, int etnr, QDate born, const Address &breeder);
    QString dogName(const Address &breeder, const QString &callName) const;
    QString callName(bool male, QChar letter);

    Random m_rnd;
    QSqlDatabase m_db;
    std::map<int, int> m_ogToLg;
    std::map<int, QString> m_ogNames;
    std::vector<int> m_ogs;
    std::map<int, Address> m_addresses;
    std::vector<int> m_breeders, m_owners, m_vets, m_idOfficers;
    Pool m_founderMales, m_founderFemales, m_puppyMales, m_puppyFemales;
    int m_nextLfnr = kFirstDog;
    int m_lastOwner = 0;   // ETNR of the dog added last
    const int m_addressCount, m_litterCount, m_dogCount;
    int m_nextWuid = m_litterCount + 1;   // birth records; the litters take 1..m_litterCount
    int m_serial = 0;   // stud-book, tattoo and chip numbers
    Inserter m_adr, m_hund, m_wurf, m_schema, m_et;
};

Generator::Generator(const QSqlDatabase &db, int size)
    : m_db(db),
      m_addressCount(kAddresses * size),
      m_litterCount(kLitters * size),
      m_dogCount(kDogs * size),
      m_adr(db, "ADR", {"ADNR", "TYP", "MGNR", "ANNR", "TITL", "INST", "NNAM", "VNAM", "LKZ", "PLZ",
                        "ORTKZ", "ORT", "STR", "HNR", "MEMO", "POST", "BZRK", "OGNR", "LGNR", "STAT"}),
      m_hund(db, "HUND", {"LFNR", "ZBNR", "NAME", "RNAM", "SEX", "TATO", "CHIP", "RASS", "KKL", "RAUM",
                          "ZBEW", "ABKZ", "HAAR", "WUID", "FARB", "STAT", "ZUNR", "ZNAM", "DREH", "ETNR",
                          "METNR", "AMMENWELPE", "NLES", "AUSF", "GLCH", "TRKZ", "CARD", "AUSW", "ARCH",
                          "ENTN", "WILL"}),
      m_wurf(db, "WURF", {"WUID", "STAT", "WTAG", "DTAG", "BUCH", "PAPA", "MAMA", "ETNR", "ETNR2", "AZNR",
                          "ZUNR", "IDBE", "TARZ", "RECH", "OGAT", "WTNR", "WTNA", "WTOG", "OGNR", "ZNAM",
                          "DREH", "BESI", "ARZT", "WEOK", "MAOK", "KAIS", "MEMO", "ANZW", "DATUM", "IMFUN"}),
      m_schema(db, "WURFSCHEMA", {"WUID", "RSTRK", "HSTRK", "RTOTG", "HTOTG", "RVERE", "HVERE", "RSPAE",
                                  "HSPAE", "RAMME", "HAMME", "RIMWU", "HIMWU", "RQB", "HQB", "NNG"}),
      m_et(db, "ET", {"ADNR", "HUND", "MGNR", "KAUF", "VERK", "TYP"})
{
}

void Generator::readLocalGroups()
{
    QSqlQuery q(m_db);
    if (!q.exec("select OG, LG, BEZ from OG order by OG"))
        throw std::runtime_error(qPrintable(q.lastError().text()));
    while (q.next()) {
        m_ogToLg[q.value(0).toInt()] = q.value(1).toInt();
        m_ogNames[q.value(0).toInt()] = q.value(2).toString();
        m_ogs.push_back(q.value(0).toInt());
    }
}

void Generator::run()
{
    readLocalGroups();
    for (int i = 0; i < m_addressCount; ++i)
        addAddress(i);

    // Litter sizes first: the dogs that are no puppies fill up the hundred thousand.
    std::vector<int> sizes(static_cast<size_t>(m_litterCount));
    for (int &size : sizes)
        size = 2 + m_rnd.below(6);
    int puppies = 0;
    for (int size : sizes)
        puppies += size;
    addFoundationDogs(m_dogCount - puppies);

    // The litters in the order of their birth, so their puppies can be parents later.
    std::vector<QDate> born(static_cast<size_t>(m_litterCount));
    for (QDate &d : born)
        d = m_rnd.dateBetween(QDate(1995, 1, 1), QDate(2025, 9, 30));
    std::sort(born.begin(), born.end());
    for (int i = 0; i < m_litterCount; ++i)
        addLitter(i + 1, born[size_t(i)], sizes[size_t(i)]);
}

// Mostly breeders and owners, a few of every other role, and the program's user
// once as identification officer (7) and once as breeder (9).
int Generator::addressType(int index)
{
    if (index == 0)
        return 9;
    if (index == 1)
        return 7;
    const int r = m_rnd.below(100);
    return r < 32 ? 0 : r < 88 ? 2 : r < 91 ? 1 : r < 94 ? 4 : r < 96 ? 5 : r < 98 ? 6 : 8;
}

QString Generator::kennelName(bool &first)
{
    first = m_rnd.chance(12);
    return m_rnd.pick(first ? kKennelsFirst : kKennelsAfter);
}

Generator::Postal Generator::postal()
{
    Postal p;
    const int r = m_rnd.below(100);
    p.lkz = r < 90 ? "D" : r < 94 ? "A" : r < 97 ? "CH" : r < 98 ? "NL" : r < 99 ? "DK" : "F";
    // Towns and made-up villages, each with its own postcode range.
    const int index = m_rnd.below(int(kTowns.size()) + 400);
    const int postcodeBase = 1000 + (index * 2237) % 98000;
    const int made = index - int(kTowns.size());
    p.ort = made < 0 ? kTowns[index]
                     : kPlacePrefixes[made % kPlacePrefixes.size()]
                           + kPlaceStems[(made / kPlacePrefixes.size()) % kPlaceStems.size()];
    p.plz = p.lkz == "D" ? QString("%1").arg(postcodeBase + m_rnd.below(9), 5, 10, QChar('0'))
                         : QString::number(1000 + postcodeBase % 9000);
    p.str = m_rnd.pick(kStreets);
    p.hnr = QString::number(1 + m_rnd.below(150));
    if (m_rnd.chance(10))
        p.hnr += QChar('a' + m_rnd.below(4));
    return p;
}

void Generator::addAddress(int index)
{
    Address a;
    a.adnr = kFirstAddress + index;
    const int typ = addressType(index);
    const bool male = m_rnd.chance(55);
    const QString first = m_rnd.pick(male ? kMaleFirstNames : kFemaleFirstNames);
    const QString last = m_rnd.pick(kLastNames);
    a.name = first + " " + last;
    const bool member = (typ == 0 || typ == 2 || typ == 9) && m_rnd.chance(75);
    a.mgnr = member ? 100000 + index : 0;
    if (typ == 0 || typ == 9)
        a.kennel = kennelName(a.kennelFirst);
    a.og = typ != 4 && m_rnd.chance(80) ? m_rnd.pick(m_ogs) : 0;
    const Postal p = postal();

    int annr = male ? 1 : 2;
    QString titl, inst;
    if (typ == 4) {
        annr = 5;
        titl = "Dr. med. vet.";
        inst = m_rnd.chance(60) ? "Tierarztpraxis " + last : "Tierklinik " + p.ort;
    } else if (typ == 6 && m_rnd.chance(50)) {
        annr = 4;
        inst = "Hundeschule " + last + " GmbH";
    } else if (m_rnd.chance(4)) {
        annr = 3;   // a family: no first name
    }
    m_adr.add({a.adnr, typ, a.mgnr, annr, titl, inst, last, annr == 3 ? QString() : first, p.lkz, p.plz,
               typ == 9 ? "J" : "", p.ort, p.str, p.hnr, typ == 9 ? a.kennel : QString(), "", "", a.og,
               a.og ? m_ogToLg[a.og] : 0, m_rnd.chance(20) ? 2 : 1});

    m_addresses[a.adnr] = a;
    switch (typ) {
    case 0: case 9: m_breeders.push_back(a.adnr); break;
    case 2: m_owners.push_back(a.adnr); break;
    case 4: m_vets.push_back(a.adnr); break;
    case 5: case 7: m_idOfficers.push_back(a.adnr); break;
    default: break;
    }
}

QString Generator::dogName(const Address &breeder, const QString &callName) const
{
    if (breeder.kennel.isEmpty())
        return callName;
    return breeder.kennelFirst ? breeder.kennel + " " + callName : callName + " " + breeder.kennel;
}

// A call name with the litter's letter first, where the list has one.
QString Generator::callName(bool male, QChar letter)
{
    const QStringList &all = male ? kMaleCallNames : kFemaleCallNames;
    QStringList matching;
    for (const QString &name : all)
        if (name.startsWith(letter))
            matching << name;
    return m_rnd.pick(matching.isEmpty() ? all : matching);
}

// One dog with everything a club's file holds about it; returns its number.
int Generator::addDog(int wuid, QDate born, const Address &breeder, bool male, QChar letter)
{
    const int lfnr = m_nextLfnr++;
    const int serial = ++m_serial;
    const QString rnam = callName(male, letter);
    const bool chipped = born.year() >= 2000 ? m_rnd.chance(95) : m_rnd.chance(30);
    const bool tattooed = born.year() < 2010 ? m_rnd.chance(90) : m_rnd.chance(40);
    const bool card = m_rnd.chance(30);
    const QDate chipDay = born.addDays(49);
    const int r = m_rnd.below(100);
    const QString haar = r < 10 ? "" : r < 60 ? "st" : r < 80 ? "lsth" : r < 90 ? "lstho" : "lh";
    const int ownerDraw = m_rnd.below(100);
    const int etnr = ownerDraw < 85 ? m_rnd.pick(m_owners) : ownerDraw < 95 ? breeder.adnr : 0;
    const int metnr = etnr && m_rnd.chance(3) ? m_rnd.pick(m_owners) : 0;
    m_lastOwner = etnr;
    static const QStringList classes = {"1", "2", "*", "(*)"};
    const bool surveyed = m_rnd.chance(8);

    m_hund.add({lfnr,
                m_rnd.chance(92) ? QString("XRV %1/%2").arg(serial).arg(born.year() % 100, 2, 10, QChar('0')) : kNull,
                dogName(breeder, rnam), rnam, male ? "R" : "H",
                tattooed ? QString("%1%2").arg(letter).arg(serial, 6, 10, QChar('0')) : kNull,
                chipped ? QString("276098%1").arg(serial, 9, 10, QChar('0')) : kNull,
                "XRV",
                surveyed ? m_rnd.pick(classes) : "",
                surveyed ? QString("%1 - %2").arg(born.year() + 2).arg(born.year() + 4) : "",
                surveyed ? "sehr gut" : "",
                m_rnd.chance(10) ? "HN" : "",
                haar, wuid, m_rnd.pick(kColours), m_rnd.chance(15) ? 2 : 1,
                breeder.adnr, breeder.kennel.isEmpty() ? kNull : QVariant(breeder.kennel),
                yesNo(breeder.kennelFirst), etnr, metnr, m_rnd.chance(2) ? "J" : "N",
                yesNo(m_rnd.chance(1)), yesNo(chipped && m_rnd.chance(1)), yesNo(card && m_rnd.chance(20)),
                dateOrNull(chipped, chipDay), yesNo(card), yesNo(card && m_rnd.chance(50)),
                yesNo(card && m_rnd.chance(30)), dateOrNull(card, chipDay), m_rnd.chance(20) ? "J" : ""});
    if (etnr)
        addOwnership(lfnr, etnr, born, breeder);
    if (metnr && m_rnd.chance(50))
        m_et.add({metnr, lfnr, m_addresses[metnr].mgnr, chipDay.addDays(21), breeder.name, 1});
    return lfnr;
}

// Some dogs carry their purchase in ET: owner, date and seller.
void Generator::addOwnership(int lfnr, int etnr, QDate born, const Address &breeder)
{
    if (etnr == breeder.adnr || !m_rnd.chance(25))
        return;
    m_et.add({etnr, lfnr, m_addresses[etnr].mgnr, born.addDays(56 + m_rnd.below(60)),
              breeder.adnr ? QVariant(breeder.name) : kNull, 0});
}

// The parents and the dogs bred elsewhere, each with its own birth record; one in
// ten was identified by the club's officer as a single dog and has its single-dog
// record instead.
void Generator::addFoundationDogs(int count)
{
    for (int i = 0; i < count; ++i) {
        const QDate born = m_rnd.dateBetween(QDate(1985, 1, 1), QDate(2024, 12, 31));
        // Dogs from abroad or from breeders no longer in the file have no breeder address.
        const Address breeder = m_rnd.chance(10) ? Address() : m_addresses[m_rnd.pick(m_breeders)];
        const bool male = m_rnd.chance(45);
        const bool single = m_rnd.chance(10);
        const int wuid = m_nextWuid++;
        const int lfnr = addDog(wuid, born, breeder, male, QChar('A' + m_rnd.below(26)));
        if (single)
            m_wurf.add({wuid, 2, born, kNull, "", kFatherUnknown, kMotherUnknown, m_lastOwner, 0, 0, breeder.adnr,
                        m_rnd.pick(m_idOfficers), m_rnd.pick(m_vets), 0, 0, 0, "", "", "", breeder.kennel,
                        yesNo(breeder.kennelFirst), kNull, yesNo(m_rnd.chance(50)), "N", "N", "N", "", 0, kNull,
                        kNull});
        else
            m_wurf.add({wuid, 3, born, kNull, "", kFatherUnknown, kMotherUnknown, 0, 0, 0, breeder.adnr, 0, 0,
                        0, 0, 0, "", "", "", breeder.kennel, yesNo(breeder.kennelFirst), kNull, "", "N", "N",
                        "N", "", 0, kNull, kNull});
        (male ? m_founderMales : m_founderFemales).add({lfnr, born});
    }
    m_founderMales.sort();
    m_founderFemales.sort();
}

// A parent of breeding age at the litter's birth, from the founders or an
// earlier litter; the placeholder when there is none.
int Generator::pickParent(bool male, QDate litterBorn)
{
    const QDate from = litterBorn.addYears(male ? -11 : -9);
    const QDate to = litterBorn.addYears(-2);
    const Pool &bred = male ? m_puppyMales : m_puppyFemales;
    const Pool &founders = male ? m_founderMales : m_founderFemales;
    int lfnr = m_rnd.chance(60) ? bred.pick(m_rnd, from, to) : 0;
    if (!lfnr)
        lfnr = founders.pick(m_rnd, from, to);
    return lfnr ? lfnr : male ? kFatherUnknown : kMotherUnknown;
}

void Generator::addLitter(int wuid, QDate born, int size)
{
    Address &breeder = m_addresses[m_rnd.pickSkewed(m_breeders)];
    const QChar letter = QChar(breeder.nextLetter);
    breeder.nextLetter = breeder.nextLetter == 'Z' ? 'A' : char(breeder.nextLetter + 1);
    const int papa = pickParent(true, born);
    const int mama = pickParent(false, born);
    const int og = breeder.og;
    const QString warden = m_rnd.pick(kFemaleFirstNames) + " " + m_rnd.pick(kLastNames);
    const bool caesarean = m_rnd.chance(5);
    m_wurf.add({wuid, 1, born, born.addDays(-61 - m_rnd.below(5)), QString(letter), papa, mama,
                breeder.adnr, m_rnd.chance(70) ? m_rnd.pick(m_owners) : breeder.adnr, 0, breeder.adnr,
                m_rnd.pick(m_idOfficers), m_rnd.pick(m_vets), 0, 0, 0, warden,
                og ? m_ogNames[og] : "", og ? QString::number(og) : "", breeder.kennel,
                yesNo(breeder.kennelFirst), born.addDays(14 + m_rnd.below(14)), m_rnd.chance(60) ? "J" : "N",
                "J", yesNo(!m_rnd.chance(3)), yesNo(caesarean), caesarean ? "Kaiserschnitt, Hündin wohlauf" : "",
                0, born.addDays(56 + m_rnd.below(14)), born.addDays(49)});
    int males = 0;
    for (int i = 0; i < size; ++i) {
        const bool male = m_rnd.chance(50);
        males += male;
        const int lfnr = addDog(wuid, born, breeder, male, letter);
        (male ? m_puppyMales : m_puppyFemales).add({lfnr, born});
    }
    const auto n = [](int v) { return QString::number(v); };
    m_schema.add({wuid, n(males), n(size - males), "0", "0", "0", "0", "0", "0", "0", "0", n(males),
                  n(size - males), n(males), n(size - males), "0"});
}

void Generator::printCounts(QTextStream &out) const
{
    out << "ADR " << m_adr.rows() << ", HUND " << m_hund.rows() << ", WURF " << m_wurf.rows() << " (litters "
        << m_litterCount << "), WURFSCHEMA " << m_schema.rows() << ", ET " << m_et.rows() << '\n';
}

QSqlDatabase connect(const QString &file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "generate");
    db.setDatabaseName(file);
    db.setUserName("SYSDBA");
    db.setPassword("gravelbox");
    if (!db.open())
        throw std::runtime_error(qPrintable(db.lastError().text()));
    return db;
}

// Fills the file in one transaction: committing every insert would take minutes.
void fill(const QString &file, int size, QTextStream &out)
{
    QSqlDatabase db = connect(file);
    if (!db.transaction())
        throw std::runtime_error(qPrintable(db.lastError().text()));
    {
        Generator generator(db, size);
        generator.run();
        generator.printCounts(out);
    }
    if (!db.commit())
        throw std::runtime_error(qPrintable(db.lastError().text()));
    db.close();
}

const char *const kUsage =
    "Usage: qzmox-generate [--size <factor>] <file>\n"
    "Creates <file>, a database of a club's size times <factor> (1 unless given).\n"
    "  -h, --help  shows this text and creates nothing\n";

// The file and size factor of the command line; false when it asks for help or
// is not understood. An argument beginning with "-" is an option, never a file.
bool parseArguments(QStringList args, QString &file, int &size)
{
    size = 1;
    if (args.size() >= 2 && args.first() == "--size") {
        bool number = false;
        size = args.at(1).toInt(&number);
        if (!number || size < 1)
            return false;
        args = args.mid(2);
    }
    if (args.size() != 1 || args.first().startsWith('-'))
        return false;
    file = args.first();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.contains("-h") || args.contains("--help")) {
        out << kUsage;
        return 0;
    }
    QString file;
    int size = 1;
    if (!parseArguments(args, file, size)) {
        err << kUsage;
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!dbcreate::createDatabase(file, &error)) {
        err << "Cannot create " << file << ":\n" << error << '\n';
        return 1;
    }
    try {
        fill(file, size, out);
    } catch (const std::exception &e) {
        err << "Cannot fill " << file << ":\n" << QString::fromUtf8(e.what()) << '\n';
        QSqlDatabase::removeDatabase("generate");
        QFile::remove(file);   // no half-filled file
        return 1;
    }
    QSqlDatabase::removeDatabase("generate");
    out << "Created " << file << " in " << timer.elapsed() / 1000.0 << " s\n";
    return 0;
}
