// The window's load on the bad-input table: after a good file, each file either loads like any
// other, or is refused with an error that names it and says why, and the window stays as it was.
#include "BadInputFiles.h"
#include "TestWindow.h"
#include "ui/Forms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using BadInput::Case;
using BadInput::Chosen;
using testing::EndsWith;
using testing::HasSubstr;

// Everything a refused file must leave as it was.
struct Shown
{
    // The form's path buffer, copied as a string, next to the path text the window shows.
    std::string PathBuf;
    std::string FilePath;
    // The ten header edits' texts, then the eight track channel texts, in the order Capture pushes
    // them.
    std::vector<std::string> Header;
    std::vector<std::string> Lines;
    std::vector<bool> TrackButtons;
    Bytes Record;
};

// Takes a snapshot of everything a refused load must not touch, so two snapshots can be compared
// field by field.
Shown Capture(TestWindow &window)
{
    TForm1 &form = window.Form();
    Shown shown;
    shown.PathBuf = form.PathBuf;
    shown.FilePath = form.FilePath->Text();
    for (const TEdit *edit : {form.SeqType, form.SetupFlag, form.TimeSIG, form.Tempo, form.SSONG,
             form.SynthMode, form.VoiceNumber, form.VoiceType, form.RhythmMode, form.RhythmNumber})
        shown.Header.push_back(edit->Text());
    for (int track = 0; track < kTrackCount; ++track) {
        shown.Header.push_back(form.TrackChannelEdit(track)->Text());
        shown.TrackButtons.push_back(form.TrackButton(track)->Checked());
    }
    shown.Lines = window.Lines();
    // Appends an object's raw bytes, so the image, the track slots, their lengths and the image
    // length compare as one byte vector.
    auto keep = [&shown](const void *bytes, std::size_t count) {
        const auto *begin = static_cast<const std::uint8_t *>(bytes);
        shown.Record.insert(shown.Record.end(), begin, begin + count);
    };
    keep(form.FileImage, sizeof form.FileImage);
    keep(form.TrackData, sizeof form.TrackData);
    keep(form.TrackLength, sizeof form.TrackLength);
    keep(&form.ImageLength, sizeof form.ImageLength);
    return shown;
}

void ExpectUnchanged(const Shown &before, const Shown &after)
{
    EXPECT_EQ(after.PathBuf, before.PathBuf);
    EXPECT_EQ(after.FilePath, before.FilePath);
    EXPECT_EQ(after.Header, before.Header);
    EXPECT_EQ(after.Lines, before.Lines);
    EXPECT_EQ(after.TrackButtons, before.TrackButtons);
    // A mismatch is reported by this message alone, without printing both large records.
    EXPECT_TRUE(after.Record == before.Record) << "the song record changed";
}

// The image is the file's first bytes, then 0xFF where the file ends, then zeros; track 1 is
// listed and shown; the tracks that the file lacks list nothing.
void ExpectLoaded(TestWindow &window, const Case &row, const Chosen &chosen)
{
    TForm1 &form = window.Form();
    EXPECT_EQ(std::string(form.PathBuf), chosen.Path);
    EXPECT_EQ(form.FilePath->Text(), chosen.Path);
    // Head is the part of the file kept in the image. For a 100-byte head, position 100 must be
    // 0xFF and positions 101 to kImageSize - 1 zero. A head that fills the whole image has no end
    // mark to check.
    const int length = int(chosen.Head.size());
    ASSERT_EQ(form.ImageLength, length);
    EXPECT_TRUE(std::equal(chosen.Head.begin(), chosen.Head.end(), form.FileImage));
    if (length < kImageSize) {
        EXPECT_EQ(form.FileImage[length], 0xFF);
        EXPECT_EQ(std::count(form.FileImage + length + 1, form.FileImage + kImageSize, 0),
            kImageSize - length - 1);
    }
    EXPECT_EQ(form.SeqType->Text(), row.SeqType);
    EXPECT_TRUE(form.Trk1Sel->Checked());
    EXPECT_EQ(window.Lines(), row.Track1);
    for (int track = 1; track < kTrackCount; ++track) {
        SCOPED_TRACE(track);
        EXPECT_THAT(window.Listing(track), testing::IsEmpty());
    }
}

// Clicks the file-open button and shows an escaping error as the application does.
void Attempt(TestWindow &window, const Case &row, const Chosen &chosen)
{
    // Taken before the click, because a refused file must leave exactly this state.
    const Shown before = Capture(window);
    TApplication application;
    std::vector<std::string> errors;
    // Records the text of each error the application would show.
    application.SetExceptionPresenter(
        [&errors](const std::string &, const std::string &text) { errors.push_back(text); });
    std::string fileName;
    std::string reason;
    {
        // The guard is alive only for the click and the handling of what it throws.
        BadInput::HangGuard guard;
        try {
            window->FileOpen->Click();
        } catch (const EFOpenError &error) {
            fileName = error.FileName();
            reason = error.Reason();
            application.HandleException();
        } catch (...) {
            application.HandleException();
        }
    }

    // A row without a reason must load like any other file, with no error shown.
    if (row.Reason.empty()) {
        EXPECT_THAT(errors, testing::IsEmpty());
        ExpectLoaded(window, row, chosen);
        return;
    }
    EXPECT_EQ(fileName, chosen.Path);
    EXPECT_EQ(reason, row.Reason);
    // Exactly one error must be shown, naming the file, giving the reason and ending in a full
    // stop.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(chosen.Path));
    EXPECT_THAT(errors[0], HasSubstr(row.Reason));
    EXPECT_THAT(errors[0], EndsWith("."));
    // Captured after the error has been handled, so any change the handling made also counts.
    ExpectUnchanged(before, Capture(window));
}

class WindowBadInput : public testing::TestWithParam<Case>
{
};

TEST_P(WindowBadInput, LoadsOrIsRefusedLeavingTheWindowAsItWas)
{
    const Case &row = GetParam();
    TempDir dir;
    TestWindow window;
    // A good file is loaded first, so a refusal that left the window as it was can be told apart
    // from a window that was never filled.
    window.Load(dir.Write("good.seq", BadInput::GoodFile()));
    ASSERT_EQ(window.Lines(), BadInput::ShortTimeListing());

    // Make writes the row's file into dir and gives its path, plus an optional step to run once
    // the dialog has chosen it.
    const Chosen chosen = row.Make(dir);
    // Replaces the dialog: it runs the row's AfterDialog step, if any, and then returns the chosen
    // path as though the user picked it.
    window->OpenDialog->SetChooser([&chosen](TOpenDialog &) {
        if (chosen.AfterDialog)
            chosen.AfterDialog();
        return std::optional(chosen.Path);
    });

    if (!row.AsNobody) {
        Attempt(window, row, chosen);
        return;
    }
    // Rows marked AsNobody run the same attempt through RunAsNobody on the chosen path. Its
    // outcome is a pass, a failure, or a skip where the right to read every file cannot be
    // dropped.
    switch (RunAsNobody(chosen.Path, [&] { Attempt(window, row, chosen); })) {
    case NobodyRun::Passed:
        break;
    case NobodyRun::Failed:
        ADD_FAILURE() << "the attempt as nobody failed";
        break;
    case NobodyRun::NotAllowed:
        GTEST_SKIP() << "cannot drop the right to read every file";
    }
}

// One test per case in BadInput::Cases, each named by CaseName.
INSTANTIATE_TEST_SUITE_P(
    , WindowBadInput, testing::ValuesIn(BadInput::Cases()), BadInput::CaseName);

} // namespace
