#pragma once
// The program block: every window of the program, created once in a fixed order,
// the data module last (so no window touches the database while it is created).

// The whole program: the application object, the windows, the message loop until
// the main window closes or the process is told to end (SIGTERM, Ctrl-C), then the
// windows and the data module freed. Returns the program's exit code.
int RunProgram(int &argc, char **argv);

// Creates the windows and the data module; Qt's own dialogs speak German from here on.
void CreateForms();
// Frees the windows and the data module; the connection commits what is pending and closes.
void FreeForms();
