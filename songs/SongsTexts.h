// What every view of the Songs window writes on it and how it lays out its columns: the captions
// of its controls and dialogs ('&' before the key letter), the line under the table, and each
// column's width and side.
#pragma once

#include "SongTable.h"

#include <string>
#include <string_view>

inline constexpr std::string_view kSongFilterHint = "Filter by file or song name";
inline constexpr std::string_view kSongFolderCaption = "&Folder\u2026";
inline constexpr std::string_view kSongExportCaption = "Export &MIDI\u2026";
inline constexpr std::string_view kSongRenderCaption = "Render &WAV\u2026";
// The folder dialogs' titles: another folder to list, the folder a batch writes into.
inline constexpr std::string_view kSongsTitle = "Songs";
inline constexpr std::string_view kExportFolderTitle = "Export MIDI into folder";
inline constexpr std::string_view kRenderFolderTitle = "Render WAV into folder";
// The progress dialog's title, and its text once Cancel was chosen.
inline constexpr std::string_view kExportProgressTitle = "Export MIDI";
inline constexpr std::string_view kRenderProgressTitle = "Render WAV";
inline constexpr std::string_view kCancellingText = "Cancelling after this file\u2026";

// "3 song(s)", or "2 of 3 songs" while the filter hides some, with ", reading…" while the folder
// is read.
std::string SongsStatus(int shown, int total, bool reading);

// A column's width in the font's average characters: names wide, numbers narrow.
int SongColumnChars(TSongColumn column);
// Numbers stand right in their column; names, the time signature and the tracks left.
bool SongColumnRightAligned(TSongColumn column);
