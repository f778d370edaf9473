#include "Catalog.h"

#include "Output.h"
#include "archive/BatchRun.h"
#include "archive/CatalogEntry.h"
#include "archive/CatalogFiles.h"
#include "archive/CatalogText.h"
#include "options/PrintableName.h"
#include "tools/common/ToolText.h"

#include <atomic>
#include <vector>

namespace {

// How far the reading threads may run ahead of what has been written: a reader of the pipe that
// stops holds them back, and the first entries go out at once.
constexpr std::size_t kReadAhead = 64;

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

    // The names are listed first, which reads folders but no file: the table's first column is
    // as wide as its widest name, and the files can be read on several threads.
    std::vector<CatalogFile> files;
    CatalogTable table;
    ForEachCatalogFile(options.Files, [&](const CatalogFile &file) {
        table.Fit(file.Path);
        files.push_back(file);
        return true;
    });
    if (!options.Json) {
        out.Put(table.Heading());
        out.Put("\n");
    }

    // Each entry goes out as soon as it and those before it are read: a reader of the pipe sees
    // the first song before the last file is read.
    std::vector<CatalogEntry> entries(files.size());
    std::atomic<bool> stop = false;
    BatchJob job;
    job.Count = files.size();
    job.Ahead = kReadAhead;
    job.Cancel = &stop;
    job.Work = [&](std::size_t i) { entries[i] = EntryOf(files[i]); };
    job.Done = [&](std::size_t i) {
        const CatalogEntry entry = std::move(entries[i]);
        entries[i] = {};
        if (const std::string line = options.Json ? CatalogJson(entry) : table.Row(entry);
            !line.empty()) {
            out.Put(line);
            out.Put("\n");
        }
        if (!entry.Error.empty()) {
            out.Flush(); // the entry's line before its error, as a terminal shows both
            std::fprintf(err, "kestro-dump: %s: %s\n", PrintableName(entry.File).c_str(),
                entry.Error.c_str());
            status = 1;
        }
        if (out.Failed())
            stop = true; // nothing more can be written
    };
    // What is ready goes out whenever the reading threads have nothing more at hand.
    job.Waiting = [&] {
        out.Flush();
        if (out.Failed())
            stop = true;
    };
    RunBatch(job);
    out.Flush();
    if (out.Failed()) {
        std::fprintf(err, "kestro-dump: write error: %s\n", out.Error().c_str());
        return 1;
    }
    return status;
}
