/*
 * A TextOption row, so an empty file name gets this refusal text.
 */
#include "SoundSetOption.h"

TOption SoundSetOption(std::string &target)
{
    return TextOption("--soundfont", target, "--soundfont needs a file name");
}
