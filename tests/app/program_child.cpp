// The program as a child process of the start-up tests: it runs exactly as the
// program block runs it and, as soon as the program works on its database and has
// read its lists, writes a row and waits in a loop of its own, as a question in the
// middle of a save does, until the program is ended. The first event of that loop
// stores the write (a write is stored before any question); then the child reports
// "ready" with the application's display name on its standard output.
// With QZMOX_CHILD_CARET naming a field of a new litter entry, the caret is in that
// field first, and the child reports "caret" and the field it is in.
#include "Main.h"
#include "Program.h"
#include "WurfModul.h"
#include "dbUnit.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

void putCaretInLitterField(const QString &field)
{
    MainForm->BtnWurf->click();
    auto *wurf = static_cast<TWurfForm *>(WurfForm);
    wurf->btnNewWurf->click();
    QApplication::setActiveWindow(MainForm);
    wurf->findChild<QWidget *>(field)->setFocus();
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus->parentWidget() && focus->parentWidget()->focusProxy() == focus)
        focus = focus->parentWidget();
    std::printf("caret %s\n", focus ? qPrintable(focus->objectName()) : "");
}

void reportWhenRunning()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (!MainForm || MainForm->first || !DataModule1 || !DataModule1->dbLocal->Connected()
            || DataModule1->q1->fetching() || DataModule1->q2->fetching())
            return;
        timer->stop();
        if (qEnvironmentVariableIsSet("QZMOX_CHILD_CARET"))
            putCaretInLitterField(qEnvironmentVariable("QZMOX_CHILD_CARET"));
        DataModule1->q1->SQL = QStringList{"insert into BESTELLUNG (LFNR, CHIP, CARD, STAT) values (1, 5, 2, 2)"};
        DataModule1->q1->ExecSQL();
        QEventLoop question;
        QTimer::singleShot(0, &question, [] {
            std::printf("ready %s\n", qPrintable(QGuiApplication::applicationDisplayName()));
            std::fflush(stdout);
        });
        question.exec();
    });
    timer->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(reportWhenRunning)

int main(int argc, char *argv[])
{
    return RunProgram(argc, argv);
}
