// Text on the clipboard, as Windows programs put it there: UTF-16, each line break CR LF.
#pragma once

#include <string>

#include <windows.h>

// Puts `utf8` (lines ending in "\n") on the clipboard for `owner`; false when the clipboard is
// held by another program.
bool PutOnClipboard(HWND owner, const std::string &utf8);

// The clipboard's text as UTF-8 with its line breaks as they are; empty when it holds none.
std::string ClipboardText(HWND owner);
