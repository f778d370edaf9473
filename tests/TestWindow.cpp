/*
 * Wraps a TForm1 so the tests drive it without a screen. The open dialog's chooser returns the
 * name set by Choose exactly once and then clears it, so each Choose answers one Execute and later
 * ones cancel.
 */
#include "TestWindow.h"

TestWindow::TestWindow()
    : FForm(std::make_unique<TForm1>(nullptr))
{
    FForm->OpenDialog->SetChooser([this](TOpenDialog &) {
        std::optional<std::string> next = FNext;
        // Cleared before returning, so a second Execute without a new Choose cancels.
        FNext.reset();
        return next;
    });
}

TestWindow::~TestWindow() = default;

void TestWindow::Choose(const std::string &name)
{
    FNext = name;
}

void TestWindow::Cancel()
{
    FNext.reset();
}

void TestWindow::Load(const std::string &name)
{
    Choose(name);
    FForm->FileOpen->Click();
}

std::vector<std::string> TestWindow::Lines() const
{
    std::vector<std::string> lines;
    const TStrings &items = *FForm->TrackList->Items();
    for (int i = 0; i < items.Count(); ++i)
        lines.emplace_back(items[i]);
    return lines;
}

std::vector<std::string> TestWindow::Listing(int track)
{
    FForm->ListTrack(track);
    return Lines();
}
