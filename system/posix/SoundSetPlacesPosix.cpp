// Linux's side of SoundSetPlaces.h; this file holds POSIX code only.
#include "system/SoundSetPlaces.h"

namespace sys {

std::vector<std::string> SoundSetPlaces(const std::string &usual)
{
    return {usual};
}

} // namespace sys
