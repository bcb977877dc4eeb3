#include "Program.h"
#include "Info.h"
#include "Main.h"
#include "dbUnit.h"

void CreateForms()
{
    MainForm = new TMainForm;
    FormInfo = new TFormInfo;
    DataModule1 = new TDataModule1;
}

void FreeForms()
{
    delete DataModule1;
    DataModule1 = nullptr;
    delete FormInfo;
    FormInfo = nullptr;
    delete MainForm;
    MainForm = nullptr;
}
