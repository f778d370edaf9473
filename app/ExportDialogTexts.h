// What the views show around an export of the loaded song: the save dialog's title and filters,
// and the text of the error box (whose caption is the application's title). The name the dialog
// proposes is the export library's DefaultOutput.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kExportDialogTitle = "Export MIDI";

struct TFileFilter
{
    std::string_view Name; // "Standard MIDI files"
    std::string_view Pattern; // "*.mid"
};

inline constexpr TFileFilter kExportFilters[] = {
    {"Standard MIDI files", "*.mid"},
    {"All files", "*"},
};

// "NAME: REASON": the file the error is about, and why.
inline std::string ExportErrorText(const std::string &name, const std::string &reason)
{
    return name + ": " + reason;
}
