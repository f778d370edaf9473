/*
 * Holds every catalogue entry that arrives as a row in FRows, in arrival order, with FShown
 * listing the indices of the rows the filter keeps, in the chosen sort order. Add slots each new
 * row into FShown by binary search, while SortBy and SetFilter rebuild it whole through Reorder.
 * The current, selected and loaded rows are kept as file names and turned back into shown
 * positions on each query, so they follow their rows through sorting and filtering.
 */
#include "SongTable.h"

#include "format/PathText.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

constexpr std::array<std::string_view, kSongColumns> kTitles
    = {"File", "Song", "Tempo", "Time", "Tracks", "Notes", "Length"};

std::string TracksText(const std::vector<int> &tracks)
{
    std::string text;
    for (int track : tracks) {
        if (!text.empty())
            text += ',';
        text += std::to_string(track);
    }
    return text;
}

// "12/8" as (12, 8), so that 12/8 comes after 4/4; no signature before any.
std::pair<int, int> TimeValue(const std::string &caption)
{
    int beats = 0;
    int unit = 0;
    // sscanf needs only a leading number, '/' and a number, so "3/4 extra" still reads as (3, 4);
    // pairs compare beats first, so 6/8 sorts after 4/4 and before 12/8.
    if (std::sscanf(caption.c_str(), "%d/%d", &beats, &unit) != 2)
        return {-1, -1};
    return {beats, unit};
}

char Folded(char c)
{
    // Only ASCII letters fold; any other byte, UTF-8 letters included, must match exactly.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool Contains(std::string_view text, std::string_view part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        return Folded(a) == Folded(b);
    }) != text.end();
}

// A name with '/' between its parts on every system, as the catalogue gives its files.
std::string Generic(const std::string &name)
{
    const std::u8string text = seqfile::PathOf(name).generic_u8string();
    return std::string(text.begin(), text.end());
}

// The name below the folder: the catalogue gives the folder's path before it.
std::string NameBelow(const std::string &givenFolder, const std::string &givenFile)
{
    const std::string folder = Generic(givenFolder);
    const std::string file = Generic(givenFile);
    if (folder.empty() || file.size() <= folder.size()
        || file.compare(0, folder.size(), folder) != 0)
        return file;
    // Every '/' after the folder is skipped, so "music" with "music//a.mid" gives "a.mid". If none
    // was skipped and the folder does not end in '/', the folder only matched the start of a
    // longer name, as "music" with "musical/a.mid", and the file stays whole; "music/" with
    // "music/a.mid" gives "a.mid".
    std::size_t start = folder.size();
    while (start < file.size() && file[start] == '/')
        ++start;
    if (start == folder.size() && folder.back() != '/')
        return file;
    return file.substr(start);
}

} // namespace

std::string_view SongColumnTitle(TSongColumn column)
{
    return kTitles[std::size_t(column)];
}

std::string SongsTitle(const std::string &folder)
{
    return "Songs \u2014 " + folder;
}

bool SongsFolderChanged(
    const std::string &listed, const std::string &folder, const std::string &loadedFile)
{
    return !loadedFile.empty() && listed != folder;
}

std::string SongsFolderFor(const std::string &loadedFile, const std::string &lastChosenFile)
{
    // The first non-empty name decides even when its parent comes out empty: a loaded "song.mid"
    // gives "." without trying the last chosen file.
    for (const std::string &file : {loadedFile, lastChosenFile}) {
        if (file.empty())
            continue;
        // The system's own separators: '/' on Linux, either on Windows.
        const std::string parent = seqfile::NameOf(seqfile::PathOf(file).parent_path());
        return parent.empty() ? "." : parent;
    }
    return ".";
}

std::string LengthText(double seconds)
{
    // Zero, negative and NaN lengths give 0:00; the cast drops the fraction, so 125.9 gives 2:05.
    const long long whole = seconds > 0 ? (long long)(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

void TSongTable::SetFolder(const std::string &folder)
{
    // Current and selected name files of the old folder and are cleared; the loaded file, the sort
    // and the filter stay.
    FFolder = folder;
    FRows.clear();
    FShown.clear();
    FCurrent.clear();
    FSelected.clear();
}

void TSongTable::Add(std::vector<CatalogEntry> entries)
{
    for (CatalogEntry &entry : entries) {
        TSongRow row;
        row.Name = NameBelow(FFolder, entry.File);
        row.Cells[0] = row.Name;
        if (!entry.Error.empty()) {
            row.Cells[1] = entry.Error;
        } else {
            row.Cells[1] = entry.Song;
            row.Cells[2] = std::to_string(entry.Tempo);
            row.Cells[3] = entry.TimeSignature;
            row.Cells[4] = TracksText(entry.Tracks);
            row.Cells[5] = std::to_string(entry.Notes);
            row.Cells[6] = LengthText(entry.Seconds);
        }
        row.Entry = std::move(entry);
        FRows.push_back(std::move(row));
        const std::size_t index = FRows.size() - 1;
        if (!Keeps(FRows[index]))
            continue;
        // The new row has the largest index yet, and Before breaks ties by index, so upper_bound
        // puts it after every row it ties with and FShown stays as a full Reorder would leave it.
        const auto at = std::upper_bound(FShown.begin(), FShown.end(), index,
            [this](std::size_t a, std::size_t b) { return Before(a, b); });
        FShown.insert(at, index);
    }
}

int TSongTable::Find(const std::string &file) const
{
    for (std::size_t i = 0; i < FShown.size(); ++i) {
        if (FRows[FShown[i]].Entry.File == file)
            return int(i);
    }
    return -1;
}

void TSongTable::SortBy(TSongColumn column, bool ascending)
{
    FColumn = column;
    FAscending = ascending;
    Reorder();
}

void TSongTable::SetFilter(const std::string &text)
{
    FFilter = text;
    Reorder();
}

bool TSongTable::Keeps(const TSongRow &row) const
{
    return FFilter.empty() || Contains(row.Name, FFilter) || Contains(row.Entry.Song, FFilter);
}

// The chosen column decides; equal rows stay in the order they came, whichever the direction.
bool TSongTable::Before(std::size_t a, std::size_t b) const
{
    const CatalogEntry &x = FRows[a].Entry;
    const CatalogEntry &y = FRows[b].Entry;
    int order = 0;
    // One lambda serves strings, numbers, time pairs and the track vectors through their own
    // operator<; tracks compare element by element, so {1, 2} sorts before {1, 3} and both before
    // {2}.
    auto compare = [](const auto &l, const auto &r) { return l < r ? -1 : (r < l ? 1 : 0); };
    switch (FColumn) {
    case TSongColumn::File:
        order = compare(FRows[a].Name, FRows[b].Name);
        break;
    case TSongColumn::Song:
        order = compare(x.Song, y.Song);
        break;
    case TSongColumn::Tempo:
        order = compare(x.Tempo, y.Tempo);
        break;
    case TSongColumn::Time:
        order = compare(TimeValue(x.TimeSignature), TimeValue(y.TimeSignature));
        break;
    case TSongColumn::Tracks:
        order = compare(x.Tracks, y.Tracks);
        break;
    case TSongColumn::Notes:
        order = compare(x.Notes, y.Notes);
        break;
    case TSongColumn::Length:
        order = compare(x.Seconds, y.Seconds);
        break;
    }
    // Descending flips only the column's verdict; ties still fall to the index, so equal rows keep
    // arrival order either way even though std::sort is not stable.
    if (!FAscending)
        order = -order;
    return order != 0 ? order < 0 : a < b;
}

void TSongTable::Reorder()
{
    FShown.clear();
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        if (Keeps(FRows[i]))
            FShown.push_back(i);
    }
    std::sort(FShown.begin(), FShown.end(),
        [this](std::size_t a, std::size_t b) { return Before(a, b); });
}

int TSongTable::Current() const
{
    // FCurrent wins while its file is shown; while the filter hides it, the loaded row or else the
    // first shown row stands in and FCurrent is kept, so clearing the filter brings it back.
    if (!FCurrent.empty()) {
        if (const int shown = Find(FCurrent); shown >= 0)
            return shown;
    }
    if (!FLoaded.empty()) {
        if (const int shown = Find(FLoaded); shown >= 0)
            return shown;
    }
    return FShown.empty() ? -1 : 0;
}

void TSongTable::SetCurrent(int shown)
{
    if (shown >= 0 && shown < Count())
        FCurrent = Row(shown).Entry.File;
}

void TSongTable::SetSelected(const std::vector<int> &shown)
{
    FSelected.clear();
    for (int row : shown) {
        if (row >= 0 && row < Count())
            FSelected.insert(Row(row).Entry.File);
    }
}

std::vector<int> TSongTable::Selected() const
{
    std::vector<int> shown;
    for (std::size_t i = 0; i < FShown.size(); ++i) {
        if (FSelected.count(FRows[FShown[i]].Entry.File) > 0)
            shown.push_back(int(i));
    }
    return shown;
}

std::vector<std::string> TSongTable::SelectedFiles() const
{
    std::vector<std::string> files;
    for (int shown : Selected())
        files.push_back(Row(shown).Entry.File);
    if (files.empty() && Current() >= 0)
        files.push_back(Row(Current()).Entry.File);
    return files;
}

void TSongTable::SetLoaded(const std::string &file)
{
    // The rows name their files as the catalogue does, with '/' between the names; a file chosen
    // in Windows' dialogs has '\\'.
    FLoaded = Generic(file);
}
