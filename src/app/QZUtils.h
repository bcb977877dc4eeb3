#pragma once
// Further general routines: the user's documents folder and the program's version.
#include <QString>

void GetPersonalFolder(QString &firstPath, QString &secondPath, QString &result);
QString GetProgramVersion();
