/*
 * Converts between UTF-8 with bare LF and the clipboard's CF_UNICODETEXT: putting inserts CR
 * before each LF and copies the text with its null into movable global memory handed to the
 * clipboard; reading converts the locked text back, line breaks untouched.
 */
#include "Clipboard.h"

#include "system/windows/WideText.h"

#include <cstring>

bool PutOnClipboard(HWND owner, const std::string &utf8)
{
    std::wstring text;
    for (const wchar_t c : winapi::Wide(utf8)) {
        if (c == L'\n')
            text += L'\r';
        text += c;
    }
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool done = false;
    if (memory) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        // Only when SetClipboardData refuses is the memory still the program's to free; on success
        // the system owns it.
        if (!done)
            GlobalFree(memory);
    }
    CloseClipboard();
    return done;
}

std::string ClipboardText(HWND owner)
{
    if (!OpenClipboard(owner))
        return {};
    std::string text;
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        text = winapi::Utf8(static_cast<const wchar_t *>(GlobalLock(memory)));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}
