#pragma once
// The form engine: fills a Word template of "Formulare" with registered values
// (text fields and check-box pictures) and hands it to the print preview.
#include "Form.h"
#include "TextControl.h"
#include "txglobal.h"

#include <QString>
#include <QVector>

// One registered placeholder.
struct TPrFormRec {
    int art = 0;        // 1 text, 2 small check box, 3 big check box; 0 an empty slot
    bool done = false;  // found and filled
    QString sPlatzH;    // the text searched in the template
    QString sWert;      // the value
};

constexpr int cMaxFormVars = 10000;

class TPrintForm : public ui::Form {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget *parent = nullptr);

    text::TextControl *tx;
    DOC_DATA Doc;

    bool SetFormular(const QString &sFile);
    bool SetFormularVar(int art, const QString &sVar, const QString &sWert);
    void SetAddPages(int iAnzTeiln);
    void SetAddFooter(const QString &sSecF);
    void FormularPreView(bool bTerminSch, bool bList, bool bOnlyPrint, int iListArt);
    bool SetFormularFields();
    static QString LeftPad(const QString &Text, int Count, QChar Ch);

    int registeredCount() const { return iIndx; }

    // The engine needs no window: showing it does nothing.
    void Show() {}

private:
    void FormCreate();
    QString pictureFile(const QString &name) const;
    static QString boxPicture(const TPrFormRec &slot);
    bool picturesFound() const;

    int iIndx = 0;
    QVector<TPrFormRec> arr;   // slots 1..iIndx used; index 0 unused
    QString sDocFile;
    QString sSecFooterText;
    int iAddPages = 0;
};

extern TPrintForm *PrintForm;
