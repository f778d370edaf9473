// The window's tests that need assistive technology listening: run on a display of their own with
// the accessibility bus up (run-on-bus.sh), so that Qt tells the bus of every change.
#include "qt/QtPlatform.h"
#include "ui/Forms.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication qtApplication(argc, argv);
    TApplication application;
    Application = &application;
    InstallQtPlatform(application);
    // Qt joins the bus once the event loop has run a little.
    QWidget probe;
    probe.show();
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 10000) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    if (!QAccessible::isActive()) {
        std::fprintf(stderr, "assistive technology is not listening: no accessibility bus\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
