// The catalogue as text: one JSON object a line, or an aligned table for a terminal.
#pragma once

#include "CatalogEntry.h"

#include <cstddef>
#include <string>
#include <string_view>

// The entry as one JSON object, without a line end:
// {"file": PATH, "identifier": TEXT, "song": TEXT, "tempo": N, "time_signature": "4/4" or null,
//  "tracks": [1, 2, 5], "notes": N, "seconds": S}, or {"file": PATH, "error": REASON}.
std::string CatalogJson(const CatalogEntry &entry);

// `text` as a JSON string, quotes included: UTF-8 as it is, control characters escaped, bytes
// that are not UTF-8 as U+FFFD.
std::string JsonText(std::string_view text);

// The columns a terminal gives `text` (UTF-8): two for a wide East Asian character, one for any
// other character and for a byte that is not UTF-8.
std::size_t TerminalColumns(std::string_view text);

// A song's length as m:ss, the seconds cut down to whole ones ("1:32", "61:05").
std::string SongLength(double seconds);

// The tracks as "1,2,5".
std::string TrackNumbers(const CatalogEntry &entry);

// The table's columns: File as wide as the widest name it will show (at least its heading), the
// others as wide as the most a file can fill them, so that rows can be written as they come.
struct CatalogTable
{
    std::size_t FileColumns = 4;

    // Makes room for `file`'s name as a row shows it.
    void Fit(std::string_view file);
    // The heading row: File  Song  Tempo  Time  Tracks  Notes  Length, each over its column.
    std::string Heading() const;
    // The entry's row (an entry that holds an error has none: empty).
    std::string Row(const CatalogEntry &entry) const;
};
