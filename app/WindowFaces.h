// The faces a form's font is looked for under, best first (UTF-8): the designed face, then free
// faces with its metrics. A view adds its system's own last resort after them.
#pragma once

#include "ui/Forms.h"

#include <string>
#include <vector>

std::vector<std::string> FontFaces(const TForm &form);
