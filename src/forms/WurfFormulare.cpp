#include "WurfFormulare.h"
#include "Main.h"

#include "Guard.h"
#include "Widgets.h"

#include <QGroupBox>
#include <QVBoxLayout>

TWurfFormulareForm *WurfFormulareForm = nullptr;

TWurfFormulareForm::TWurfFormulareForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("WurfFormulareForm");
    setWindowTitle("Wurfformulare");
    auto *layout = new QVBoxLayout(this);
    JvCaptionPanel1 = ui::named<QGroupBox>(this, "JvCaptionPanel1");
    JvCaptionPanel1->setTitle("Wurf");
    auto *panel = new QVBoxLayout(JvCaptionPanel1);
    const auto add = [&](const QString &name, const QString &caption, void (TWurfFormulareForm::*handler)()) {
        QPushButton *b = ui::button(JvCaptionPanel1, name, caption);
        panel->addWidget(b);
        if (handler)
            ui::connectGuarded(b, &QPushButton::clicked, this, [this, handler](auto &&...) { (this->*handler)(); });
        return b;
    };
    btnMeldeschein1 = add("btnMeldeschein1", "Wurfmeldeschein Seite1", nullptr);
    btnMeldeschein2 = add("btnMeldeschein2", "Wurfmeldeschein Seite2", nullptr);
    btnBefundbogen = add("btnBefundbogen", "Befundbogen DNA", &TWurfFormulareForm::btnBefundbogenClick);
    btnVereinbarung = add("btnVereinbarung", "Vereinbarung", nullptr);
    btnKontrollbogen = add("btnKontrollbogen", "Kontrollbogen", &TWurfFormulareForm::btnKontrollbogenClick);
    btnAmmenaufzuchtbestaetigung = add("btnAmmenaufzuchtbestaetigung", "Ammenaufzuchtbestätigung", nullptr);
    layout->addWidget(JvCaptionPanel1);
    FertigBtn = ui::button(this, "FertigBtn", "Fertig");
    connect(FertigBtn, &QPushButton::clicked, this, [this] { FertigBtnClick(); });
    layout->addWidget(FertigBtn);
}

void TWurfFormulareForm::FormShow()
{
    adjustSize();
    move(MainForm->geometry().center() - rect().center());
}

void TWurfFormulareForm::FormActivate()
{
    bArbeit = false;
}

void TWurfFormulareForm::FertigBtnClick()
{
    Close();
}

FormDruck TWurfFormulareForm::WurfDruck(const QString &sVorlage, const QString &sDateiname)
{
    FormDruck d;
    d.bArbeit = &bArbeit;
    d.iNr = iWurfNr;
    d.sVorlage = sVorlage;
    d.sDateiname = sDateiname;
    return d;
}

void TWurfFormulareForm::btnBefundbogenClick()
{
}

void TWurfFormulareForm::btnKontrollbogenClick()
{
}
