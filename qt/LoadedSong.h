// What a form shows of the song it has loaded, found by component name: the file in the FilePath
// edit and the track whose button (Trk1Sel .. Trk8Sel) is checked.
#pragma once

#include "ui/Forms.h"

#include <string>

// The path as the edit holds it, in the file system's 8-bit encoding; empty before a load.
std::string LoadedFile(const TForm &form);
// 1..8, or 0 when no track button is checked.
int ListedTrack(const TForm &form);
