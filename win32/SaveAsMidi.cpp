#include "SaveAsMidi.h"

#include "Win32Platform.h"
#include "app/ExportDialogTexts.h"
#include "export/FileExport.h"
#include "system/windows/WideText.h"
#include "ui/Forms.h"

#include <vector>

#include <windows.h>

#include <commdlg.h>

namespace {

constexpr DWORD kLongestName = 32768;

TSaveChooser &SaveChooser()
{
    static TSaveChooser chooser;
    return chooser;
}

// "Name (pattern)\0pattern\0" for each filter, and a closing NUL.
std::wstring FilterList()
{
    std::wstring list;
    for (const TFileFilter &filter : kExportFilters) {
        const std::wstring pattern = winapi::Wide(filter.Pattern);
        list += winapi::Wide(filter.Name) + L" (" + pattern + L")" + L'\0' + pattern + L'\0';
    }
    return list + L'\0';
}

} // namespace

std::optional<std::string> ChooseFileToSave(HWND owner, const std::string &proposed)
{
    const std::wstring title = winapi::Wide(kExportDialogTitle);
    const std::wstring filters = FilterList();
    std::vector<wchar_t> name(kLongestName, L'\0');
    const std::wstring start = winapi::Wide(proposed);
    if (start.size() < name.size())
        std::copy(start.begin(), start.end(), name.begin());
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = kLongestName;
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY
        | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT | OFN_ENABLESIZING;
    if (!GetSaveFileNameW(&dialog))
        return std::nullopt;
    return winapi::Utf8(name.data());
}

void SetSaveChooser(TSaveChooser chooser)
{
    SaveChooser() = std::move(chooser);
}

std::optional<std::string> ExportMidi(HWND owner, const std::string &songFile)
{
    if (songFile.empty())
        return std::nullopt;
    const std::string proposed = DefaultOutput(songFile);
    const std::optional<std::string> output
        = SaveChooser() ? SaveChooser()(owner, proposed) : ChooseFileToSave(owner, proposed);
    if (!output)
        return std::nullopt;
    const FileExport result = ExportFile(songFile, *output);
    if (result.Error) {
        const std::string title = Application ? Application->Title() : std::string("kestro-read");
        ShowErrorBox(title, ExportErrorText(result.Error->Name, result.Error->Reason));
        return std::nullopt;
    }
    return output;
}
