// The program's entry: the window of the control layer, drawn by Qt.
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "qt/QtPlatform.h"
#include "ui/Forms.h"

#include <QApplication>

#include <iostream>

int main(int argc, char *argv[])
{
    // Read before Qt starts: --help and --version need no display, and a usage error opens no
    // window.
    const TCommandLine line = ParseCommandLine(argc, argv, TPlayback::Offered);
    if (line.Action != TCommandLine::TAction::OpenWindow)
        return AnswerCommandLine(line, std::cout, std::cerr, TPlayback::Offered);

    // Qt is given the program's name alone, so that it reads no options of its own.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qtApplication(qtArgc, argv);
    // The window's class, whatever the program file is called: the desktop entry's StartupWMClass.
    QCoreApplication::setApplicationName("kestro-read");
    TApplication application;
    Application = &application;
    InstallQtPlatform(application, line.File, line.SoundSet);
    return RunKestroRead();
}
