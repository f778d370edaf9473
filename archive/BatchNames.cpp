/*
 * Builds each batch output's name from its input file and checks all the names for duplicates
 * before anything is written. BatchOutput swaps the extension and either keeps the result beside
 * the input or puts its bare file name under the folder. FindOutputClash makes each name absolute
 * and lexically normal, then keeps the first index seen for each.
 */
#include "BatchNames.h"

#include "format/PathText.h"

#include <filesystem>
#include <map>
#include <system_error>

std::string BatchOutput(
    const std::string &file, const std::string &folder, const std::string &extension)
{
    std::filesystem::path named = seqfile::PathOf(file);
    // replace_extension replaces an existing extension or adds one when there is none.
    named.replace_extension(seqfile::PathOf(extension));
    if (folder.empty())
        return seqfile::NameOf(named);
    // Joined with '/', which both systems take, so that the names a batch prints are the same.
    const std::string name = seqfile::NameOf(named.filename());
    // A folder ending in '/' has no filename part, so no second slash is added: "out" and "out/"
    // both give "out/a.mid".
    return seqfile::PathOf(folder).has_filename() ? folder + "/" + name : folder + name;
}

std::optional<OutputClash> FindOutputClash(const std::vector<std::string> &outputs)
{
    std::map<std::filesystem::path, std::size_t> seen;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        std::error_code error;
        std::filesystem::path plain = std::filesystem::absolute(seqfile::PathOf(outputs[i]), error);
        // If absolute fails, the name is normalised as given instead.
        if (error)
            plain = seqfile::PathOf(outputs[i]);
        plain = plain.lexically_normal();
        // emplace keeps the earlier index on a repeat, so First is always below Second.
        const auto [at, added] = seen.emplace(plain, i);
        if (!added)
            return OutputClash {at->second, i};
    }
    return std::nullopt;
}
