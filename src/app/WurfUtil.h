#pragma once
// Shared routines of every entry form: the snapshot of a form's input controls,
// conversions for statements, search patterns, key filters and key allocation.
#include <QChar>
#include <QDate>
#include <QString>

class QObject;
class QGroupBox;
class QWidget;

constexpr int cMaxPos = 150;
constexpr int cMaxMemos = 3;

// Snapshot of one form's input controls; a null date stands for "no date".
struct TMaskBuffer {
    QString editArr[cMaxPos + 1];      // 1-based, as the counts
    int listArr[cMaxPos + 1];
    int flagArr[cMaxPos + 1];
    QDate dateTimeArr[cMaxPos + 1];
    QString dateTextArr[cMaxPos + 1];  // the text of a date field that holds no date: a bad date is a change
    QString memoArr[cMaxMemos + 1];
    int iAnzEdits = 0;
    int iAnzMemos = 0;
    int iAnzLists = 0;
    int iAnzFlags = 0;
    int iAnzDT = 0;
    TMaskBuffer();
};

void FillMaskBuffer(QObject *owner, const QString &exclusions, TMaskBuffer &buffer);
bool SameMaskBuffer(const TMaskBuffer &stored, const TMaskBuffer &fresh);
bool InNameList(QString list, const QString &name);
void ClearGroupBox(QObject *owner, QGroupBox *box);

QString Datum2Str(const QDate &date);
QDate Str2Datum(const QString &text);
int Str2Int(const QString &text);
QString Pattern2Like(QString text);
void KeyDigitsOnly(QChar &key);
void KeyDateOnly(QChar &key);

// The fields of scope, in order, checked before anything is saved: a date field holds
// no date or a real one, a number fits its column. The first bad one is named in a
// message and focused; false then, and nothing may be written.
bool EingabenGueltig(QWidget *scope);
// Refuses text as the date of field, naming the field.
void DatumAblehnen(QWidget *field, const QString &text);
// The address editor's refusal of a member number beyond its column.
QString MitgliedsnummerZuGrossText();

// Kinds of GetNextKey: the tables with a generated key.
enum TKeyKind : int { kindHund = 1, kindAdr = 2, kindWurf = 3, kindBestellung = 4 };
int GetNextKey(int kind);
