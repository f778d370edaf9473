// A start-up that ends right after the first paint of its window: kestro-read's own (the same
// start-up as the program; given a file, it ends when the file's listing is painted), or, built
// with KESTRO_EMPTY_WINDOW, an empty Qt window, or, built with KESTRO_ONE_LABEL, a Qt window that
// draws one line of Japanese text in the viewer's font.
//
// With KESTRO_STARTUP_MARKS naming a file, it appends the steady clock's time (nanoseconds, the
// clock every process shares) at main, after QApplication, when the window is shown, after its
// first paint and after the listing's, so that the start-up pair can say where the time goes.
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#if defined(KESTRO_ONE_LABEL)
#include <QLabel>
#elif !defined(KESTRO_EMPTY_WINDOW)
#include "app/Startup.h"
#include "qt/QtPlatform.h"
#include "ui/Forms.h"

#include <optional>
#include <string>
#endif

namespace {

std::FILE *MarksFile()
{
    static std::FILE *file = [] {
        const char *name = std::getenv("KESTRO_STARTUP_MARKS");
        return name ? std::fopen(name, "a") : nullptr;
    }();
    return file;
}

void Mark(const char *name)
{
    if (std::FILE *file = MarksFile()) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(file, "%s %lld\n", name,
            static_cast<long long>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(file);
    }
}

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(bool untilListed)
        : FUntilListed(untilListed)
    { }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !FShown && object->isWidgetType()
            && static_cast<QWidget *>(object)->isWindow()) {
            FShown = true;
            Mark("shown");
        }
        if (event->type() != QEvent::Paint || FSeen)
            return false;
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget)
            return false;
        if (FUntilListed) {
            // The list's viewport painting lines.
            auto *list = qobject_cast<QAbstractItemView *>(widget->parentWidget());
            if (!list || list->viewport() != widget || !list->model()
                || list->model()->rowCount() == 0)
                return false;
        } else if (!widget->isWindow()) {
            return false;
        }
        FSeen = true;
        QTimer::singleShot(0, qApp, [this] {
            Mark(FUntilListed ? "listed" : "painted");
            QCoreApplication::quit();
        });
        return false;
    }

private:
    bool FUntilListed;
    bool FShown = false;
    bool FSeen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    Mark("main");
    int qtArgc = 1;
    QApplication qtApplication(qtArgc, argv);
    Mark("application");
    FirstPaint firstPaint(argc > 1);
    qtApplication.installEventFilter(&firstPaint);
#if defined(KESTRO_EMPTY_WINDOW)
    QWidget window;
    window.resize(615, 381);
    window.show();
    return QApplication::exec();
#elif defined(KESTRO_ONE_LABEL)
    QLabel window(QString::fromUtf8("\uFF8C\uFF67\uFF72\uFF99\uFF75\uFF70\uFF8C\uFF9F\uFF9D"));
    QFont font;
    font.setFamilies({QString::fromUtf8("\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"),
        "MS PGothic", "IPAPGothic", "sans-serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    window.setFont(font);
    window.resize(615, 381);
    window.show();
    return QApplication::exec();
#else
    TApplication application;
    Application = &application;
    std::optional<std::string> file;
    if (argc > 1)
        file = argv[1];
    InstallQtPlatform(application, file);
    return RunKestroRead();
#endif
}
