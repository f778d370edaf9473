// A control's 8-bit text as a screen shows it, UTF-8, and typed text back: Shift-JIS (CP932) for
// the window's own texts, the file system's bytes for a file's name (UTF-8 on Windows).
#pragma once

#include "ui/Controls.h"

#include <string>
#include <string_view>

std::string ScreenTextUtf8(const TControl &control);

// What `control` is to hold after the user typed `utf8` into it; characters that CP932 cannot
// hold become '?'.
std::string TypedText(const TControl &control, std::string_view utf8);
