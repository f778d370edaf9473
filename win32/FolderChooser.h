// The system's dialog for choosing a folder: the chosen folder's name (UTF-8), or nothing when the
// user cancels. It starts in `start` when that is a folder, and offers no new folder: the viewer
// changes nothing on the disk but the files it is asked to write.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

std::optional<std::string> ChooseFolder(
    HWND owner, std::string_view title, const std::string &start);
