// Where a batch writes the output of each file, and the check, before anything is written, that no
// two files would be written to one name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// `file`'s name with `extension` (".mid", ".wav") for its own, or added when it has none: beside
// `file` when `folder` is empty, else in `folder` under that name.
std::string BatchOutput(
    const std::string &file, const std::string &folder, const std::string &extension);

struct OutputClash
{
    std::size_t First = 0; // the indices of the two outputs, First < Second
    std::size_t Second = 0;
};

// The first two of `outputs` that name one file: compared as absolute names made plain ("a/./b",
// "a//b" and "x/../a/b" are "a/b"), without following links.
std::optional<OutputClash> FindOutputClash(const std::vector<std::string> &outputs);
