#include "Print.h"

#include "Main.h"
#include "PageDlg.h"
#include "preview.h"

#include "Folders.h"
#include "Msg.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextCursor>

TPrintForm *PrintForm = nullptr;

namespace {
constexpr int cGerman = 49;
constexpr int cFormFeed = 12;
constexpr int cFooter = 4;
constexpr int cMainText = 16;
constexpr int cWord = 9;
} // namespace

TPrintForm::TPrintForm(QWidget *parent) : ui::Form(parent), tx(new text::TextControl(this))
{
    setObjectName("PrintForm");
    arr.resize(cMaxFormVars + 1);
    FormCreate();
}

void TPrintForm::FormCreate()
{
    if (tx->Language() == cGerman) {
        nMeasureUnit = 2;
        tx->SetPageWidth(11906);
        tx->SetPageHeight(16837);
    } else {
        nMeasureUnit = 1;
        tx->SetPageWidth(12240);
        tx->SetPageHeight(15840);
    }
    iAddPages = 0;
    sSecFooterText.clear();
}

bool TPrintForm::SetFormular(const QString &sFile)
{
    MainForm->sInitialDir = sys::programFolder();
    // Files of the program folder are found whatever the case of their names.
    sDocFile = sys::findCaseInsensitive(MainForm->sInitialDir, "Formulare/" + sFile + ".doc");
    iIndx = 0;
    std::fill(arr.begin(), arr.end(), TPrFormRec());
    if (!QFile::exists(sDocFile)) {
        ui::MessageDlg("Achtung - " + sDocFile + " nicht gefunden", ui::DlgKind::Warning, ui::mbOK);
        return false;
    }
    return true;
}

bool TPrintForm::SetFormularVar(int art, const QString &sVar, const QString &sWert)
{
    if (iIndx >= cMaxFormVars) {
        ui::MessageDlg("Achtung - maximale Anzahl der Formularvariablen überschritten!", ui::DlgKind::Warning,
                       ui::mbOK);
        return false;
    }
    TPrFormRec &slot = arr[++iIndx];
    slot.art = art;
    slot.done = false;
    slot.sPlatzH = art == 1 ? "&" + sVar + "&" : sVar;
    slot.sWert = art == 1 ? sWert : sWert.toUpper();
    return true;
}

void TPrintForm::SetAddPages(int iAnzTeiln)
{
    iAddPages = iAnzTeiln;
}

void TPrintForm::SetAddFooter(const QString &sSecF)
{
    sSecFooterText = sSecF;
}

void TPrintForm::FormularPreView(bool, bool, bool bOnlyPrint, int)
{
    if (!picturesFound())
        return;
    if (tx->Load(sDocFile, 0, cWord, false) == 0) {
        ui::MessageDlg("Achtung - " + sDocFile + " kann nicht gelesen werden", ui::DlgKind::Warning, ui::mbOK);
        return;
    }
    // The template's own page size and margins, where it has them.
    void (text::TextControl::*const setters[])(int) = {
        &text::TextControl::SetPageWidth, &text::TextControl::SetPageHeight, &text::TextControl::SetPageMarginL,
        &text::TextControl::SetPageMarginT, &text::TextControl::SetPageMarginR, &text::TextControl::SetPageMarginB};
    for (int index = 0; index <= 5; ++index)
        if (tx->LoadSaveAttribute(index) > 0) {
            // Named first: g++ 12's array bounds check miscompiles a call through setters[index].
            const auto setter = setters[index];
            (tx->*setter)(tx->LoadSaveAttribute(index));
        }
    tx->SetSelStart(0);
    frmPageDlg->Initiate();

    if (iAddPages > 0) {
        const QString page = sys::findCaseInsensitive(MainForm->sInitialDir, "Formulare/dna-befundbogen_GoCard.DOC");
        for (; iAddPages > 0; --iAddPages) {
            tx->SetSelStart(int(tx->Text().size()));
            tx->SetSelText(QString(QChar(cFormFeed)));
            tx->SetSelStart(int(tx->Text().size()));
            tx->Load(page, 0, cWord, true);
        }
        tx->HeaderFooterSelect(cFooter);
        tx->SetSelText(sSecFooterText);
        tx->SetAlignment(0);
        tx->HeaderFooterSelect(cMainText);
    }
    SetFormularFields();
    if (bOnlyPrint) {
        frmPrintPreview->PreparePrint(tx);
        frmPrintPreview->btnPrintClick();
    } else {
        frmPrintPreview->ShowPreview(tx);
    }
}

QString TPrintForm::pictureFile(const QString &name) const
{
    return sys::findCaseInsensitive(MainForm->sInitialDir, name);
}

// The check-box picture that fills slot: none for a text, for a ticked small
// box (" X") and for a small box of another value than true or false.
QString TPrintForm::boxPicture(const TPrFormRec &slot)
{
    if (slot.art == 2)
        return slot.sWert == "FALSE" ? "UnChecked.jpg" : "";
    if (slot.art == 3)
        return slot.sWert == "TRUE" ? "Checked_Big.jpg" : "UnChecked_Big.jpg";
    return "";
}

// A picture that the registrations need and the program folder lacks is
// reported as a missing template is, and the print ends: the boxes would
// otherwise print empty without a word.
bool TPrintForm::picturesFound() const
{
    QSet<QString> checked{""};
    for (int i = 1; i <= iIndx; ++i) {
        const QString name = boxPicture(arr[i]);
        if (checked.contains(name))
            continue;
        checked << name;
        if (!QFile::exists(pictureFile(name))) {
            ui::MessageDlg("Achtung - " + pictureFile(name) + " nicht gefunden", ui::DlgKind::Warning, ui::mbOK);
            return false;
        }
    }
    return true;
}

bool TPrintForm::SetFormularFields()
{
    // Field text is never searched and every fill takes the first occurrence
    // left, so a token's next occurrence lies after the one filled before it:
    // the search goes on from there (a cursor that moves with the edits), and
    // a sheet of many pages is searched once per token, not once per page.
    QHash<QString, QTextCursor> filledAt;
    for (int i = 1; i <= iIndx; ++i) {
        TPrFormRec &slot = arr[i];
        const auto before = filledAt.constFind(slot.sPlatzH);
        const int p = tx->Find(slot.sPlatzH, before == filledAt.cend() ? 0 : before->position());
        if (p == -1) {
            ui::MessageDlg("Achtung - Platzhalter " + slot.sPlatzH + " nicht gefunden.", ui::DlgKind::Warning,
                           ui::mbOK);
            return false;
        }
        slot.done = true;
        QTextCursor at(tx->document());
        at.setPosition(p);
        filledAt.insert(slot.sPlatzH, at);
        tx->FieldInsert(QString::number(i));
        if (slot.art == 1)
            tx->SetFieldText(slot.sWert);
        else
            tx->SetFieldText(slot.art == 2 && slot.sWert == "TRUE" ? " X" : "");
        if (const QString picture = boxPicture(slot); !picture.isEmpty())
            tx->ImageInsertAsChar(pictureFile(picture), p, 100, 100);
    }
    return true;
}

QString TPrintForm::LeftPad(const QString &Text, int Count, QChar Ch)
{
    return Text.rightJustified(Count, Ch);
}
