#include "ListMenu.h"

// Builds menu entries as plain data, computed afresh from the current list and song on each call.
std::vector<TListMenuEntry> ListMenu(const TListBox &list, bool linesSelected)
{
    return {
        {TListCommand::Copy, "&Copy", "Ctrl+C", linesSelected, false},
        {TListCommand::CopyAll, "Copy &All", "", list.Items()->Count() > 0, false},
    };
}

std::vector<TListMenuEntry> SongMenu(
    const TSongWindow &song, bool withPianoRoll, std::optional<bool> playing, bool withSongs)
{
    const bool loaded = !song.LoadedFile().empty();
    std::vector<TListMenuEntry> entries;
    if (withPianoRoll)
        entries.push_back({TListCommand::PianoRoll, "&Piano Roll", "Ctrl+R", true, true});
    // Songs starts a group only when no Piano Roll entry stands before it, and Export MIDI
    // likewise only when it comes first. With a piano roll alone, the order is Piano Roll (group),
    // Export MIDI, Play (group), Stop.
    if (withSongs)
        entries.push_back({TListCommand::Songs, "&Songs", "Ctrl+L", true, entries.empty()});
    entries.push_back(
        {TListCommand::ExportMidi, "&Export MIDI\u2026", "", loaded, entries.empty()});
    // Play and Stop appear only when `playing` is given, and they are never both enabled at once.
    if (playing) {
        entries.push_back({TListCommand::Play, "Play", "", loaded && !*playing, true});
        entries.push_back({TListCommand::Stop, "Stop", "", *playing, false});
    }
    return entries;
}
