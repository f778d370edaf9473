// The rows of the Songs window: one per file of the folder, its cells as the catalogue's table
// shows them, in the order the user chose and narrowed by the filter, with the row the keys act on
// (current), the rows chosen for a batch (selected) and the row of the song the window shows
// (loaded). Rows are known by their file, so all of these hold while rows arrive and the order or
// the filter changes.
#pragma once

#include "archive/CatalogEntry.h"

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

enum class TSongColumn { File, Song, Tempo, Time, Tracks, Notes, Length };
inline constexpr int kSongColumns = 7;

// "File", "Song", ... as the catalogue's table heads them.
std::string_view SongColumnTitle(TSongColumn column);
// The window's title for a folder: "Songs — FOLDER".
std::string SongsTitle(const std::string &folder);
// The folder the window opens on: the loaded file's, else the folder of the open dialog's last
// file, else the working folder (".").
std::string SongsFolderFor(const std::string &loadedFile, const std::string &lastChosenFile);
// Whether the Songs window, asked for again while it lists `listed`, lists `folder` (as
// SongsFolderFor gives it) anew: when a file is loaded and its folder is another; with nothing
// loaded it keeps the folder the user chose.
bool SongsFolderChanged(
    const std::string &listed, const std::string &folder, const std::string &loadedFile);
// A length as m:ss, the seconds rounded down.
std::string LengthText(double seconds);

struct TSongRow
{
    CatalogEntry Entry;
    std::string Name; // the file's path below the folder
    std::array<std::string, kSongColumns> Cells;
};

class TSongTable
{
public:
    // Empties the table for the files below `folder`; the loaded file stays.
    void SetFolder(const std::string &folder);
    const std::string &Folder() const { return FFolder; }
    // Rows as they are read; each takes its place in the present order.
    void Add(std::vector<CatalogEntry> entries);

    // Rows shown: those the filter keeps, in the chosen order.
    int Count() const { return int(FShown.size()); }
    const TSongRow &Row(int shown) const { return FRows[FShown[std::size_t(shown)]]; }
    int Find(const std::string &file) const; // the shown row of `file`, or -1
    int TotalCount() const { return int(FRows.size()); }

    // Sorted by a column, numbers as numbers; rows that compare equal keep the order they came in.
    void SortBy(TSongColumn column, bool ascending);
    TSongColumn SortColumn() const { return FColumn; }
    bool Ascending() const { return FAscending; }
    // Keeps the rows whose file or song name contains `text`, letters of either case alike.
    void SetFilter(const std::string &text);
    const std::string &Filter() const { return FFilter; }

    // The row the keys act on: the loaded file's row unless the user moved it; -1 when none is
    // shown.
    int Current() const;
    void SetCurrent(int shown);
    // The rows chosen for a batch, in the shown order; the current row when none are.
    void SetSelected(const std::vector<int> &shown);
    std::vector<int> Selected() const;
    std::vector<std::string> SelectedFiles() const;
    // The song the window shows: its row is marked. Known by its name as the rows give theirs.
    void SetLoaded(const std::string &file);
    const std::string &Loaded() const { return FLoaded; }
    bool IsLoaded(int shown) const { return Row(shown).Entry.File == FLoaded; }

private:
    bool Keeps(const TSongRow &row) const;
    bool Before(std::size_t a, std::size_t b) const;
    void Reorder();

    std::string FFolder;
    std::vector<TSongRow> FRows; // in the order they came
    std::vector<std::size_t> FShown; // indices into FRows
    TSongColumn FColumn = TSongColumn::File;
    bool FAscending = true;
    std::string FFilter;
    std::string FCurrent; // a file; empty: the loaded file's row
    std::set<std::string> FSelected; // files
    std::string FLoaded;
};
