#pragma once
// One parent on a dog's entry page (dog editor and single-dog module): its controls
// and the form's number and pick flag of it.
#include "CodeComboBox.h"

class QLineEdit;

struct TElternteil {
    QLineEdit *name, *qb, *akz;
    ui::CodeComboBox *rasse, *haar;
    int &iAdr;          // the parent's HUND.LFNR
    bool &bAusListe;    // taken from the dog selection
    bool bVater;
};

// A parent is given when a name is entered; the placeholder's name "unbekannt" is none.
bool ElternteilGegeben(const QLineEdit *name);
// Takes the parent from the dog selection, preset with the typed name. The picked dog's
// own hair goes into the hair box; only a dog made by the program stays editable.
void ElternteilAuswaehlen(const TElternteil &p);
// Inserts a typed-in parent: his birth row without date, then his dog row.
void ElternteilAnlegen(const TElternteil &p, int iLfnr, int iStat, int iPapa, int iMama);
// Writes the parent's controls into his row; his hair only where its box is shown (bHaar).
void ElternteilAendern(const TElternteil &p, int iLfnr, bool bHaar);
