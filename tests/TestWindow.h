// A window without a screen for the tests of the window's layers, and its listing.
#pragma once

#include "TestFiles.h"
#include "app/Unit1.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A window whose dialog answers with the names given to Choose (or cancels).
class TestWindow
{
public:
    TestWindow();
    ~TestWindow();

    TForm1 &Form() { return *FForm; }
    const TForm1 &Form() const { return *FForm; }
    TForm1 *operator->() { return FForm.get(); }

    // The next Execute of the dialog confirms `name`; Cancel makes it cancel.
    void Choose(const std::string &name);
    void Cancel();
    // Chooses `name` and clicks the file-open button.
    void Load(const std::string &name);

    std::vector<std::string> Lines() const;
    std::vector<std::string> Listing(int track); // ListTrack(track), then the lines

private:
    std::unique_ptr<TForm1> FForm;
    std::optional<std::string> FNext;
};
