/*
 * Shows the system's save dialog for exporting a song and hands the chosen name to the shared
 * ExportSong flow. FilterList builds the dialog's filter string from kExportFilters.
 * ChooseFileToSave splits the proposed name with DialogStart, runs GetSaveFileNameW and turns the
 * result back into a name with ChosenName. ExportMidi binds the owner window into that chooser and
 * passes ShowErrorBox for errors.
 */
#include "SaveAsMidi.h"

#include "DialogStart.h"
#include "Win32Platform.h"
#include "app/ExportDialogTexts.h"
#include "app/ExportSong.h"
#include "system/windows/WideText.h"

#include <vector>

#include <windows.h>

#include <commdlg.h>

namespace {

constexpr DWORD kLongestName = 32768;

// "Name (pattern)\0pattern\0" for each filter, and a closing NUL.
std::wstring FilterList()
{
    std::wstring list;
    for (const TFileFilter &filter : kExportFilters) {
        const std::wstring pattern = winapi::Wide(filter.Pattern);
        list += winapi::Wide(filter.Name) + L" (" + pattern + L")" + L'\0' + pattern + L'\0';
    }
    // Each entry already ends in a NUL, so this last one makes the string end in two, which is how
    // the dialog finds the end of the list.
    return list + L'\0';
}

} // namespace

std::optional<std::string> ChooseFileToSave(HWND owner, const std::string &proposed)
{
    const std::wstring title = winapi::Wide(kExportDialogTitle);
    const std::wstring filters = FilterList();
    std::vector<wchar_t> name(kLongestName, L'\0');
    const TDialogStart start = DialogStart(proposed);
    // The buffer must keep a NUL after the name. A proposed name as long as the buffer or longer
    // is left out, and the dialog opens with an empty name.
    if (start.Name.size() < name.size())
        std::copy(start.Name.begin(), start.Name.end(), name.begin());
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrInitialDir = start.Folder.empty() ? nullptr : start.Folder.c_str();
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = kLongestName;
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY
        | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT | OFN_ENABLESIZING;
    if (!GetSaveFileNameW(&dialog))
        return std::nullopt;
    return ChosenName(start, name.data());
}

std::optional<std::string> ExportMidi(HWND owner, const std::string &songFile)
{
    return ExportSong(
        songFile,
        [owner](const std::string &proposed) { return ChooseFileToSave(owner, proposed); },
        ShowErrorBox);
}
