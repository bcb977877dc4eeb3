/*
 * Converts between twips and the texts of the page set-up in the unit chosen by nMeasureUnit,
 * parses whole numbers strictly, and runs two text-control inserts.
 */
#include "txglobal.h"

#include "Msg.h"
#include "TextControl.h"

#include <QLocale>
#include <stdexcept>
#include <algorithm>
#include <cmath>
#include <limits>

int nMeasureUnit = 2;

namespace {

// Any value other than 1 counts as centimetres.
double twipsPerUnit()
{
    return nMeasureUnit == 1 ? 1440.0 : 567.0;
}

} // namespace

QString Twips2DlgString(float twips)
{
    // With inches, 1440 twips gives 1.00000035; intDigits is 1, scale 100, and the text is "1,00".
    const double value = (double(twips) + 0.0005) / twipsPerUnit();
    // Seven significant digits, at most two of them decimals, in one rounding half
    // away from zero (rounding to seven digits first would turn 1.0250003 into 1.02).
    const int intDigits = std::abs(value) < 1 ? 1 : int(std::floor(std::log10(std::abs(value)))) + 1;
    // Example: 123456.7 has six integer digits, so scale is 10 and one decimal survives the
    // rounding.
    const double scale = std::pow(10.0, std::min(2, 7 - intDigits));
    const double rounded = std::round(value * scale) / scale;
    return QLocale(QLocale::German, QLocale::Germany).toString(rounded, 'f', 2);
}

double DlgString2Float(const QString &s)
{
    bool ok = false;
    const double value = QString(s).replace(',', '.').toDouble(&ok);
    // "inf" or "nan" also give 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

int DlgString2Twips(const QString &s)
{
    // Plain double arithmetic: 0.7 * 1440 must stay below 1008.
    const double twips = std::trunc(DlgString2Float(s) * twipsPerUnit());
    // The clamp comes before the cast because converting a double outside int's range to int is
    // undefined.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return int(std::clamp(twips, lo, hi));
}

int StrToInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Empty text fails too and throws.
    if (!ok)
        throw std::runtime_error(QString("'%1' ist kein gültiger Integerwert").arg(text).toStdString());
    return value;
}

void InsertImage(text::TextControl *tx, const OpenDialogFn &Dialog)
{
    const QString file = Dialog("Insert Image", tx->ImageFilters());
    // A cancelled dialog inserts nothing.
    if (file.isEmpty())
        return;
    if (!tx->ImageInsertAsChar(file, tx->SelStart(), 100, 100))
        ui::MessageDlg("Cannot insert image: " + file + ".", ui::DlgKind::Error, ui::mbOK);
}

bool InsertTextFrame(text::TextControl *tx)
{
    return tx->TextFrameInsert(-1, 2880, 2880);
}
