#include "Catalog.h"

#include "Output.h"
#include "archive/CatalogEntry.h"
#include "archive/CatalogFiles.h"
#include "archive/CatalogText.h"
#include "tools/common/ToolText.h"

#include <vector>

namespace {

CatalogEntry EntryOf(const CatalogFile &file)
{
    if (!file.Error.empty()) {
        CatalogEntry entry;
        entry.File = file.Path;
        entry.Error = file.Error;
        return entry;
    }
    return ReadCatalogEntry(file.Path);
}

} // namespace

int RunCatalog(const DumpOptions &options, std::FILE *stream, std::FILE *err)
{
    Output out(stream);
    int status = 0;
    // Each entry goes out as soon as it is made: a reader of the pipe sees the first song before
    // the last file is read.
    const auto put = [&](const CatalogEntry &entry, const std::string &line) {
        if (!line.empty()) {
            out.Put(line);
            out.Put("\n");
        }
        out.Flush();
        if (!entry.Error.empty()) {
            std::fprintf(err, "kestro-dump: %s: %s\n", PrintableName(entry.File).c_str(),
                entry.Error.c_str());
            status = 1;
        }
        return !out.Failed();
    };

    if (options.Json) {
        ForEachCatalogFile(options.Files, [&](const CatalogFile &file) {
            const CatalogEntry entry = EntryOf(file);
            return put(entry, CatalogJson(entry));
        });
    } else {
        // The table's first column is as wide as its widest name: the names are listed first,
        // which reads folders but no file.
        std::vector<CatalogFile> files;
        CatalogTable table;
        ForEachCatalogFile(options.Files, [&](const CatalogFile &file) {
            table.Fit(file.Path);
            files.push_back(file);
            return true;
        });
        out.Put(table.Heading());
        out.Put("\n");
        for (const CatalogFile &file : files) {
            const CatalogEntry entry = EntryOf(file);
            if (!put(entry, table.Row(entry)))
                break;
        }
    }
    out.Flush();
    if (out.Failed()) {
        std::fprintf(err, "kestro-dump: write error: %s\n", out.Error().c_str());
        return 1;
    }
    return status;
}
