// The name that assistive technology reads for a control whose window text is its content (an
// edit) or says nothing of it (a list view): given through the system's annotation of the
// control, and as the window text where that is free.
#pragma once

#include <string_view>

#include <windows.h>

void SetAccessibleName(HWND control, std::string_view name, bool asWindowText);
