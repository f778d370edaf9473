// A file's name as the program's strings hold it, and as std::filesystem holds it. Names are the
// file system's own bytes on Linux and UTF-8 on Windows; going through UTF-8 keeps both as they
// are, where the narrow strings of std::filesystem would take the Windows code page.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace seqfile {

inline std::filesystem::path PathOf(std::string_view name)
{
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

inline std::string NameOf(const std::filesystem::path &path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

} // namespace seqfile
