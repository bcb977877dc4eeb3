/*
 * Defines the global place pick list, which CreateForms builds.
 */
#include "Ortsauswahl.h"

TOrtsauswahlForm *OrtsauswahlForm = nullptr;
