/*
 * Builds the roll's texts from the song window: the title, the footer, the empty and counted
 * descriptions, and each note's text from its listing line and that line's tooltip. Each read of
 * the listing goes through a range check, so a line of -1 or one past the end gives an empty
 * string. ListedTimeline passes every listed line's event, in listing order, to a timeline
 * builder.
 */
#include "RollTexts.h"

#include "app/SongWindow.h"
#include "format/Cp932.h"
#include "system/Executable.h"

namespace {

// The em dash between the title's parts.
constexpr const char *kDash = " \u2014 ";

bool IsLine(const TSongWindow &song, int line)
{
    return line >= 0 && line < song.Listing().Items()->Count();
}

} // namespace

std::string RollTitle(int trackNumber, const std::string &file)
{
    std::string title = "Piano Roll";
    if (trackNumber > 0)
        title += kDash + std::string("Track ") + std::to_string(trackNumber);
    if (!file.empty())
        title += kDash + file.substr(file.find_last_of(sys::FolderSeparators()) + 1);
    return title;
}

std::string RollFooter()
{
    return "Times as assumed, in the roll and in playback: Short/Long Time advance the clock; see "
           "README.   Space: play/stop; a click on the ruler: start there; Home: back to the "
           "start; "
           "End: last note; Ctrl+wheel, Ctrl+plus/minus: zoom; Shift+wheel: scroll";
}

std::string RollEmptyText(int trackNumber)
{
    return trackNumber > 0 ? "No notes in track " + std::to_string(trackNumber)
                           : "No track is listed";
}

std::string RollDescription(std::size_t notes, const std::string &emptyText)
{
    if (notes == 0)
        return emptyText;
    return notes == 1 ? "1 note" : std::to_string(notes) + " notes";
}

std::string RollNoteName(const TSongWindow &song, int line)
{
    // The listing's items are CP932 and are converted to UTF-8.
    return IsLine(song, line) ? Cp932ToUtf8((*song.Listing().Items())[line]) : std::string();
}

std::string RollNoteDescription(const TSongWindow &song, int line)
{
    return IsLine(song, line) ? song.LineTip(line) : std::string();
}

std::string RollNoteText(const TSongWindow &song, int line, bool withBytes)
{
    std::string text = RollNoteName(song, line);
    if (withBytes)
        text += '\n' + RollNoteDescription(song, line);
    return text;
}

seqfile::TrackTimeline ListedTimeline(const TSongWindow &song)
{
    seqfile::TrackTimeline track;
    seqfile::TimelineBuilder builder(track, 0);
    const int lines = song.Listing().Items()->Count();
    for (int line = 0; line < lines; ++line)
        builder.Add(song.ListedEvent(line));
    return track;
}
