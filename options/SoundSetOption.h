// --soundfont: the sound set a program that plays is to load, read alike by every such program.
#pragma once

#include "OptionTable.h"

#include <string>

// "--soundfont SF" or "--soundfont=SF" into `target`; an empty SF is refused.
TOption SoundSetOption(std::string &target);
