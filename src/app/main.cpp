/*
 * Starts the program: it creates the forms, runs the event loop unless startup terminated, and
 * frees the forms afterwards.
 */
#include "Main.h"
#include "Program.h"

#include "Guard.h"

int main(int argc, char *argv[])
{
    ui::Application app(argc, argv);
    QApplication::setApplicationName("qzmox");
    QApplication::setApplicationDisplayName("QZ-MOX");
    CreateForms();
    int rc = 0;
    if (!ui::Application::terminated()) {
        MainForm->show();
        rc = QApplication::exec();
    }
    FreeForms();
    return rc;
}
