/*
 * Test helpers that drive a TForm1 through its Qt view: byte builders for song files and listings,
 * ModalScript, which polls the event loop for a modal dialog or popup and answers it, and
 * QtWindow, which owns the form, its shown view and a temporary folder. A script must exist before
 * the action that opens its dialog, because the dialog's own modal loop is what fires the script's
 * timers.
 */
#include "QtWindow.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int kMaxPolls = 1000; // a script gives up after about ten seconds without its dialog

} // namespace

Bytes QtSongHeader(int timeSignature)
{
    return {
        'Q', 'T', 'S', 'O', 'N', 'G', '0', '1', // 0..7 identifier
        0x0A, // 8 setup flag
        std::uint8_t(timeSignature), // 9
        0x00, 0x78, // 10, 11 tempo 120
        0xC3, 0xDE, 0xD3, 'S', 'O', 'N', 'G', 0x00, // 12..19 song name, half-width katakana first
        0, 1, 2, 3, 4, 5, 6, 7, // 20..27 channels
        0x01, 0x02, 0x0C, 0x00, 0x03, // 28..32 synth mode, voice type, voice number, rhythm
        0x00, // 33 unused
    };
}

Bytes MeasureTracks(int count)
{
    Bytes area;
    // Example: count 2 gives F0 00 F2, then F0 01 F5 F2, then F9.
    for (int track = 0; track < count; ++track) {
        area.insert(area.end(), {0xF0, std::uint8_t(track)});
        area.insert(area.end(), std::size_t(track), 0xF5);
        area.push_back(0xF2);
    }
    area.push_back(0xF9);
    return area;
}

QStringList MeasureListing(int measures)
{
    QStringList lines {kStartLine};
    for (int i = 0; i < measures; ++i)
        lines << kMeasureLine;
    lines << kEndLine;
    return lines;
}

ModalScript::ModalScript(std::function<bool(QWidget &)> answer)
    : FAnswer(std::move(answer))
    , FAnswered(std::make_shared<bool>(false))
    , FAlive(std::make_shared<bool>(true))
{
    // Polling starts here, so the first check is already queued when the caller triggers the
    // dialog.
    Poll();
}

// Timers still queued see this flag through their own copy of the shared pointer and return
// without touching the destroyed script.
ModalScript::~ModalScript()
{
    *FAlive = false;
}

void ModalScript::Poll()
{
    std::shared_ptr<bool> alive = FAlive;
    // The first poll runs at once and later ones every 10 ms, which is where kMaxPolls' ten
    // seconds come from.
    QTimer::singleShot(FPolls == 0 ? 0 : 10, [this, alive] {
        if (!*alive || *FAnswered)
            return;
        // A popup is looked for before a modal widget, so a menu open over a dialog is the one
        // offered to FAnswer.
        QWidget *modal = QApplication::activePopupWidget();
        if (!modal)
            modal = QApplication::activeModalWidget();
        // A widget that is not of the script's class makes FAnswer return false, and polling goes
        // on.
        if (modal && FAnswer(*modal)) {
            *FAnswered = true;
            return;
        }
        // Past kMaxPolls the script stops, and Answered stays false.
        if (++FPolls < kMaxPolls)
            Poll();
    });
}

QtWindow::QtWindow()
    : FForm(std::make_unique<TForm1>(nullptr))
    , FView(std::make_unique<TFormView>(*FForm))
{
    FView->show();
    FView->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(FView.get()));
}

// Resetting here runs before any member is destroyed, so the view goes before the form it refers
// to, and both go before FDir removes its folder.
QtWindow::~QtWindow()
{
    FView.reset();
    FForm.reset();
}

QString QtWindow::WriteFile(const QString &name, const Bytes &bytes)
{
    const QString path = PathOf(name);
    QFile file(path);
    // A failed open is reported, yet the write is still attempted and the path returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
    return path;
}

void QtWindow::LoadThroughDialog(const QString &path)
{
    // The script is made before the click because the click blocks inside the dialog's exec until
    // it is answered.
    auto script = ModalScript::When<QFileDialog>([path](QFileDialog &dialog) {
        dialog.selectFile(path);
        static_cast<QDialog &>(dialog).accept(); // QFileDialog::accept, protected there
    });
    Click("FileOpen");
    EXPECT_TRUE(script->Answered()) << "no open-file dialog was shown";
}

void QtWindow::Click(const char *name)
{
    QWidget *widget = Widget(name);
    // ASSERT returns only from this function; the calling test carries on.
    ASSERT_NE(widget, nullptr) << name;
    QTest::mouseClick(widget, Qt::LeftButton);
}

TPianoRollWindow *QtWindow::OpenRoll()
{
    // A dialog that was just closed may have left the window inactive, and Ctrl+R is the active
    // window's key.
    FView->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(FView.get()));
    QTest::keyClick(FView.get(), Qt::Key_R, Qt::ControlModifier);
    // PianoRoll is null when Ctrl+R opened nothing.
    TPianoRollWindow *roll = FView->PianoRoll();
    EXPECT_NE(roll, nullptr);
    if (roll) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(roll));
    }
    return roll;
}

QStringList Rows(TFormView &view)
{
    QStringList rows;
    auto *list = view.findChild<QAbstractItemView *>("TrackList", Qt::FindDirectChildrenOnly);
    // Only column 0 is read, as the model's display data.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        rows << list->model()->index(row, 0).data().toString();
    return rows;
}

QStringList Snapshot(TFormView &view)
{
    QStringList lines;
    // Lines follow findChildren' order, e.g. "FileOpen enabled", then the track rows, so two
    // snapshots compare line by line.
    for (QWidget *widget : view.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QString line = widget->objectName() + (widget->isEnabled() ? " enabled" : " disabled");
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            line += " text=" + edit->text();
        else if (auto *radio = qobject_cast<QRadioButton *>(widget))
            line += radio->isChecked() ? " checked" : " unchecked";
        else if (auto *label = qobject_cast<QLabel *>(widget))
            line += " caption=" + label->text();
        lines << line;
    }
    lines << Rows(view);
    return lines;
}

std::unique_ptr<ModalScript> CloseErrorBox(ErrorBox &seen)
{
    return ModalScript::When<QMessageBox>([&seen](QMessageBox &box) {
        seen = {box.icon(), box.standardButtons(), box.windowTitle(), box.text()};
        // The fields are copied before the click, since Ok closes the box.
        box.button(QMessageBox::Ok)->click();
    });
}
