// The entries of a list's right-click menu, in order, with their captions (UTF-8, '&' before the
// key letter), the keys shown beside them and whether they may be chosen now: Copy and Copy All for
// any list; for the listing of a song, the piano roll and the Songs window (where the view has
// them), Export MIDI…, and Play and Stop (where the view plays the song). Every view builds its
// menu from these.
#pragma once

#include "SongWindow.h"

#include <optional>
#include <string_view>
#include <vector>

enum class TListCommand { Copy, CopyAll, PianoRoll, Songs, ExportMidi, Play, Stop };

struct TListMenuEntry
{
    TListCommand Command;
    std::string_view Caption;
    std::string_view Shortcut; // as a menu shows it: "Ctrl+C"; empty for none
    bool Enabled;
    bool StartsGroup; // a separator stands before it
};

// Copy needs a selected line, Copy All a line at all.
std::vector<TListMenuEntry> ListMenu(const TListBox &list, bool linesSelected);

// What a song's listing adds: the piano roll when `withPianoRoll`, the Songs window of its folder
// when `withSongs`, and Export MIDI…, which needs a loaded file; for a view that plays the song,
// given whether it sounds now, Play (a loaded file, nothing sounding) and Stop (something
// sounding).
std::vector<TListMenuEntry> SongMenu(const TSongWindow &song, bool withPianoRoll,
    std::optional<bool> playing = std::nullopt, bool withSongs = false);
