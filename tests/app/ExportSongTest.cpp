// The export's flow below both views: what the dialog is asked, what is written where, what the
// error box says and under which caption; with real files in a folder of the test's own.
#include "app/ExportSong.h"

#include "TestFiles.h"
#include "ui/Forms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

struct Seen
{
    // One entry per call of the dialog, so an empty vector proves that no dialog was shown.
    std::vector<std::string> Asked; // what each dialog was asked to propose
    std::vector<std::string> Boxes; // "TITLE | TEXT" of each error box
};

TEST(ExportSong, AsksTheViewsDialogAndWritesWhereItSays)
{
    const TempDir dir;
    // One track of one note: F0 00, LongNote C1 05 3C 64, F2.
    const std::string song
        = dir.Write("song.seq", SongFile({0xF0, 0x00, 0xC1, 0x05, 0x3C, 0x64, 0xF2, 0xF9}));
    const std::string chosen = (dir.Path() / "chosen.mid").string();
    // The missing folder is never created, so writing there fails; the last check of each row
    // confirms ExportSong does not create it.
    const std::string nowhere = (dir.Path() / "missing" / "out.mid").string();
    TApplication app;
    app.SetExeName("/opt/Kestro-Read.exe");

    // Each row fixes the song, the dialog's answer and the Application object, and expects the
    // path written, the names proposed and the error boxes. Every proposal is song.mid beside the
    // song.
    const struct
    {
        const char *name;
        std::string songFile;
        std::optional<std::string> answer; // the dialog's
        TApplication *application;
        std::optional<std::string> written;
        std::vector<std::string> asked;
        std::vector<std::string> boxes;
    } rows[] = {
        {"a chosen name is written", song, chosen, &app, chosen,
            {(dir.Path() / "song.mid").string()}, {}},
        {"a cancelled dialog writes nothing", song, std::nullopt, &app, std::nullopt,
            {(dir.Path() / "song.mid").string()}, {}},
        {"no file loaded: nothing is asked", "", chosen, &app, std::nullopt, {}, {}},
        {"an output that cannot be written: the error box with the application's title", song,
            nowhere, &app, std::nullopt, {(dir.Path() / "song.mid").string()},
            {"Kestro-read | " + nowhere + ": No such file or directory"}},
        {"before the application object: the program's name", song, nowhere, nullptr, std::nullopt,
            {(dir.Path() / "song.mid").string()},
            {"kestro-read | " + nowhere + ": No such file or directory"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Removed first so that the existence check below reflects only this row's export.
        std::filesystem::remove(chosen);
        // Application is global, so each row sets it and resets it to null right after the call.
        // Then no row, and no later test, sees another row's object.
        Application = row.application;
        Seen seen;
        const std::optional<std::string> written = ExportSong(
            row.songFile,
            [&](const std::string &proposed) {
                seen.Asked.push_back(proposed);
                return row.answer;
            },
            [&](const std::string &title, const std::string &text) {
                seen.Boxes.push_back(title + " | " + text);
            });
        Application = nullptr;
        EXPECT_EQ(written, row.written);
        EXPECT_EQ(seen.Asked, row.asked);
        EXPECT_EQ(seen.Boxes, row.boxes);
        // A file appears at chosen exactly when ExportSong reports one written.
        EXPECT_EQ(std::filesystem::exists(chosen), row.written.has_value());
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
    }
    // What was written is a Standard MIDI File.
    ExportSong(song, [&](const std::string &) { return std::optional(chosen); }, {});
    std::ifstream file(chosen, std::ios::binary);
    char head[4] = {};
    file.read(head, 4);
    EXPECT_EQ(std::string(head, 4), "MThd");
}

TEST(ExportSong, AnInstalledChooserTakesThePlaceOfEveryViewsDialog)
{
    const TempDir dir;
    const std::string song = dir.Write("song.seq", SongFile({0xF0, 0x00, 0xF2, 0xF9}));
    std::string script;
    // The installed chooser records the proposed name and cancels, so nothing is written.
    SetSaveChooser([&](const std::string &proposed) -> std::optional<std::string> {
        script = proposed;
        return std::nullopt;
    });
    bool dialogAsked = false;
    ExportSong(song,
        [&](const std::string &) -> std::optional<std::string> {
            dialogAsked = true;
            return std::nullopt;
        },
        {});
    EXPECT_EQ(script, (dir.Path() / "song.mid").string());
    EXPECT_FALSE(dialogAsked);

    // The chooser stays installed after ExportSong returns, so clearing it here brings the view's
    // dialog back for this check and for any later test.
    SetSaveChooser(nullptr); // the view's dialog again
    ExportSong(song,
        [&](const std::string &) -> std::optional<std::string> {
            dialogAsked = true;
            return std::nullopt;
        },
        {});
    EXPECT_TRUE(dialogAsked);
}

} // namespace
