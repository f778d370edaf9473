// What a window offers the views beside it (the piano roll, the export, playback) of the song it
// shows: the file its last load read, the track its list shows and the event of each listed line.
// A view asks here; it never finds a control by its name or reads a control's text to learn what
// was loaded.
#pragma once

#include "format/Event.h"
#include "format/Limits.h"
#include "ui/StdCtrls.h"

#include <cstdint>
#include <span>
#include <string>

class TSongWindow
{
public:
    virtual ~TSongWindow() = default;

    // The name that the last successful load read, in the file system's 8-bit encoding; empty
    // before the first. Whatever is typed into an edit afterwards does not change it.
    virtual std::string LoadedFile() const = 0;
    // The image that load read (as ReadImage leaves it), of which LoadedLength bytes came from
    // the file.
    virtual std::span<const std::uint8_t, seqfile::kImageSize> LoadedImage() const = 0;
    virtual int LoadedLength() const = 0;
    // How many loads have succeeded: a new count is a new song, even of the same file read again.
    virtual std::uint32_t LoadCount() const = 0;

    // The list that shows the listing, and the track it lists: 1..8, or 0 before any listing.
    virtual TListBox &Listing() const = 0;
    virtual int ListedTrackNumber() const = 0;
    // The event a line of the listing was made from; an event of no bytes for a line without one.
    virtual const seqfile::Event &ListedEvent(int line) const = 0;
    // What a line's tooltip says: "000C  C1 05 3C 64", the event's offset in its track slot, two
    // spaces, its bytes.
    virtual std::string LineTip(int line) const = 0;
};
