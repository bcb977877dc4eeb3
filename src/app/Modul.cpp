/*
 * Defines the two module pointers and their shared constructor.
 */
#include "Modul.h"
#include "Main.h"

TModulForm *WurfForm = nullptr;
TModulForm *EinzelhundForm = nullptr;

TModulForm::TModulForm() : ui::EmbeddedForm(MainForm->ClientArea)
{
    move(145, 0);
}
