#include "LGauswahl.h"

TLGauswahlForm *LGauswahlForm = nullptr;
