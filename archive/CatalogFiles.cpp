#include "CatalogFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Names cross as UTF-8 on every system (the file system's own bytes on Linux).
fs::path PathOf(const std::string &text)
{
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string TextOf(const fs::path &path)
{
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

// The regular files below `folder`, and the folders that could not be read; symbolic links are
// neither followed nor listed.
void Collect(const fs::path &folder, std::vector<CatalogFile> &found)
{
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        found.push_back({TextOf(folder), error.message()});
        return;
    }
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry &entry = *entries;
        std::error_code statusError;
        const fs::file_status status = entry.symlink_status(statusError);
        if (statusError)
            continue; // gone since it was listed
        if (fs::is_directory(status))
            Collect(entry.path(), found);
        else if (fs::is_regular_file(status))
            found.push_back({TextOf(entry.path()), {}});
    }
    if (error)
        found.push_back({TextOf(folder), error.message()});
}

} // namespace

void ForEachCatalogFile(
    const std::vector<std::string> &arguments, const std::function<bool(const CatalogFile &)> &take)
{
    for (const std::string &argument : arguments) {
        std::error_code error;
        if (!fs::is_directory(PathOf(argument), error)) {
            if (!take({argument, {}}))
                return;
            continue;
        }
        std::vector<CatalogFile> found;
        // A folder's name as given, its files below it with '/' between the names.
        std::string folder = argument;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        Collect(PathOf(folder), found);
        std::sort(found.begin(), found.end(),
            [](const CatalogFile &a, const CatalogFile &b) { return a.Path < b.Path; });
        for (const CatalogFile &file : found)
            if (!take(file))
                return;
    }
}
