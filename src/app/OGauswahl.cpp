#include "OGauswahl.h"

TOGauswahlForm *OGauswahlForm = nullptr;
