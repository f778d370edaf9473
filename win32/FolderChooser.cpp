/*
 * Shows the shell's folder browser, owned by `owner`, with `title` as its caption, and returns the
 * picked folder's path as UTF-8. StartIn selects `start` once the dialog is up, and the chosen
 * item list is turned into a path and then freed.
 */
#include "FolderChooser.h"

#include "system/windows/WideText.h"

#include <shlobj.h>

namespace {

// With a nonzero `start`, selects the UTF-16 path it points at as the dialog opens; TRUE marks
// that lParam as a path, not an item list.
int CALLBACK StartIn(HWND dialog, UINT message, LPARAM, LPARAM start)
{
    if (message == BFFM_INITIALIZED && start)
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, start);
    return 0;
}

} // namespace

std::optional<std::string> ChooseFolder(
    HWND owner, std::string_view title, const std::string &start)
{
    const std::wstring caption = winapi::Wide(title);
    const std::wstring from = winapi::Wide(start);
    BROWSEINFOW browse {};
    browse.hwndOwner = owner;
    browse.lpszTitle = caption.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_USENEWUI | BIF_NONEWFOLDERBUTTON;
    browse.lpfn = StartIn;
    // Zero leaves the dialog's own start; `from` outlives the modal call below.
    browse.lParam = from.empty() ? 0 : reinterpret_cast<LPARAM>(from.c_str());
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
    if (!chosen)
        return std::nullopt;
    std::wstring name(32768, L'\0');
    const bool named
        = SHGetPathFromIDListEx(chosen, name.data(), DWORD(name.size()), GPFIDL_DEFAULT);
    CoTaskMemFree(chosen);
    if (!named)
        return std::nullopt;
    name.resize(wcslen(name.c_str()));
    return winapi::Utf8(name);
}
