// The class of a top-level window of ours, registered once: the program's icon, the arrow, the
// dialog face's background, and the common controls its children use. Its window procedure is set
// on each window once the window knows its object.
#pragma once

#include <windows.h>

void RegisterWindowClass(const wchar_t *name, DWORD commonControls);
