#pragma once
// The frame every form print of the forms dialogs runs through, and the conventions
// by which the prints turn column values and addresses into placeholder values.
#include <QHash>
#include <QStringList>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace db { class Query; }

// One placeholder registration: kind (1 text, 2 small box, 3 big box), name, value.
struct FormVar {
    int art;
    QString sVar;
    QString sWert;
};
using FormVars = QVector<FormVar>;

// What a print hands to the frame.
struct FormDruck {
    bool *bArbeit = nullptr;          // the dialog's busy flag; none for a dialog without one
    std::optional<int> iNr;           // the record to print; below 1 ends the print silently; unset: no test
    QString sVorlage;                 // template in "Formulare", without ".doc"
    QString sDateiname;               // name offered when the filled form is saved
    QString sLinks;                   // left margin while filling; empty keeps the current one
    std::optional<bool> bPortrait;    // orientation set just before the preview
    // Set back after the preview and when the template is missing; not after a refused registration.
    QString sLinksDanach;
    std::optional<bool> bPortraitDanach;
    // After the engine's set-up (no extra pages, empty footer), before the template is
    // selected: may set extra pages; false ends the print.
    std::function<bool()> Vorbereiten;
    std::function<FormVars()> Lesen;     // reads the rows and gives the registrations in order
};

// Runs the print: checks, engine set-up, template, registrations, preview, reset.
// The busy flag is clear again on every way out. True when the preview was shown.
bool FormDrucken(const FormDruck &d);

// The current row of a query kept as text, so that look-ups running on the same
// query later leave it intact. Without a row every column reads as NULL.
class FormZeile {
public:
    explicit FormZeile(const db::Query *q);
    QString operator[](const QString &name) const;   // the column's text; '' for NULL
    bool IsNull(const QString &name) const;

private:
    QHash<QString, QString> m_text;   // NULL columns are absent
};

// Runs the statement on the shared query q1 and keeps its current row.
FormZeile ZeileLesen(const QStringList &lines);

// "true" when the flag column holds exactly 'J', otherwise "false".
QString JaWert(const QString &sFlag);
// The value, or a line of underscores to fill in by hand when it is empty.
QString OderStriche(const QString &s, int iAnzahl);
// Removes every character up to the blank (blanks and control characters) from both ends.
QString Trimmen(const QString &s);
// The text before the separator's first occurrence; it and the separator leave the front
// of sText. Without the separator: '' and only the first character leaves.
QString SchneidenBis(QString &sText, const QString &sTrenner);
// The text up to and including the separator's first occurrence, which leaves the front
// of sText. Without the separator: '' and sText stays.
QString SchneidenDurch(QString &sText, const QString &sTrenner);

// A person's address as the prints read it: the address text of the address form and
// the member number, both empty when the number is no address or it does not load.
struct FormAdresse {
    bool bGeladen = false;
    QString sText;
    QString sMitglied;
};
FormAdresse AdresseLesen(const QString &sAdnr);

// An address cut the usual way: cut at "," the name, cut at "," the street, cut at ";"
// the place text without "*"; each piece trimmed unless bTrimmen is false.
struct FormPerson {
    QString sName, sStrasse, sOrt, sMitglied;
};
FormPerson PersonLesen(const QString &sAdnr, bool bTrimmen = true);

// An address cut in four: at "," the name, at "," the street, at "," the institution,
// at ";" the place without "*"; each piece trimmed. All empty when it does not load.
struct FormAnschrift {
    bool bGeladen = false;
    QString sName, sStrasse, sInstitut, sOrt, sMitglied;
};
FormAnschrift AnschriftLesen(const QString &sAdnr);

// A party of the agreement: cut through "," the name (with its comma), through "," the
// street, at "," the institution, at ";" the place without "*"; all trimmed. The address
// text is the street, with " " and the institution when there is one.
struct FormVertragspartei {
    QString sName, sAdresse, sOrt;
};
FormVertragspartei VertragsparteiLesen(const QString &sAdnr);

// An ID officer as the control sheets print him: first and last name, then the regional
// group and the district when given; and the place. Both empty when it does not load.
struct FormBeauftragter {
    QString sZeile, sOrt;
};
FormBeauftragter BeauftragterLesen(const QString &sAdnr);
// The program user as ID officer: the user's own address of type 7.
FormBeauftragter BenutzerAlsBeauftragter();

// Whether a date column's text holds a date after the zero date 30.12.1899.
bool DatumGesetzt(const QString &sDatum);
// The control sheets' placeholder of a row and column: row 1, column 2 gives "012".
QString Kontrollfeld(int iZeile, int iSpalte);

// What the DNA finding sheet of a litter's puppy and of a single dog print differently.
struct FormBefundbogen {
    QString sName;         // "hname"
    QString sRechnungAn;   // address number of the invoice recipient
    int iArtProbe = 3;     // the kind of the boxes "[psa" and "[pna"
    std::function<bool(const QString &)> SearchParent;   // opens q3 on the dog of that number
};
// The 28 registrations of one page of the DNA finding sheet, from a dog's row joined
// with its WURF row.
FormVars BefundbogenSeite(const FormZeile &z, const FormBefundbogen &b);
