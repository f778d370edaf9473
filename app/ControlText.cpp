/*
 * Picks the conversion by the control's text encoding: a file name's bytes pass through unchanged
 * both ways, and any other text goes through CP932.
 */
#include "ControlText.h"

#include "format/Cp932.h"

std::string ScreenTextUtf8(const TControl &control)
{
    if (control.TextEncoding() == TTextEncoding::FileName)
        return control.Text();
    return Cp932ToUtf8(control.Text());
}

std::string TypedText(const TControl &control, std::string_view utf8)
{
    if (control.TextEncoding() == TTextEncoding::FileName)
        return std::string(utf8);
    return Utf8ToCp932(utf8);
}
