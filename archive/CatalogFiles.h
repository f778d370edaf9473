// The files a list of arguments stands for: a file for itself; a folder for the regular files in
// it and below it, sorted by path in byte order, symbolic links not followed.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct CatalogFile
{
    std::string Path;
    std::string Error; // a folder below an argument that could not be read: why; else empty
};

// Calls `take` for each file in order, as soon as its folder has been read: the first file comes
// before the last folder's files are listed. `take` returns false to stop.
void ForEachCatalogFile(const std::vector<std::string> &arguments,
    const std::function<bool(const CatalogFile &)> &take);
