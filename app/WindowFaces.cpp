#include "WindowFaces.h"

#include "format/Cp932.h"

#include <algorithm>
#include <iterator>

namespace {

// Free faces with the metrics of the designed Japanese face, by the designed face's names.
struct TSubstitute
{
    const char *Designed; // UTF-8
    std::vector<std::string> Faces;
};

const TSubstitute kSubstitutes[] = {
    {"ＭＳ Ｐゴシック", {"MS PGothic", "IPAPGothic"}},
};

} // namespace

std::vector<std::string> FontFaces(const TForm &form)
{
    const std::string designed = Cp932ToUtf8(form.Font().Name);
    std::vector<std::string> faces {designed};
    for (const TSubstitute &substitute : kSubstitutes) {
        if (designed == substitute.Designed)
            std::copy(substitute.Faces.begin(), substitute.Faces.end(), std::back_inserter(faces));
    }
    return faces;
}
