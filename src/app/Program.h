#pragma once
// The program block: every window of the program, created once in a fixed order,
// the data module last (so no window touches the database while it is created).

void CreateForms();
// Frees the windows and the data module; the connection commits what is pending and closes.
void FreeForms();
