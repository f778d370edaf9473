#include "ListMenu.h"

std::vector<TListMenuEntry> ListMenu(const TListBox &list, bool linesSelected)
{
    return {
        {TListCommand::Copy, "&Copy", "Ctrl+C", linesSelected, false},
        {TListCommand::CopyAll, "Copy &All", "", list.Items()->Count() > 0, false},
    };
}

std::vector<TListMenuEntry> SongMenu(const TSongWindow &song, bool withPianoRoll)
{
    std::vector<TListMenuEntry> entries;
    if (withPianoRoll)
        entries.push_back({TListCommand::PianoRoll, "&Piano Roll", "Ctrl+R", true, true});
    entries.push_back({TListCommand::ExportMidi, "&Export MIDI\u2026", "",
        !song.LoadedFile().empty(), !withPianoRoll});
    return entries;
}
