/*
 * Exports several files at once. Every output name is computed and checked for clashes before any
 * work starts. RunBatch then runs ExportFile for each file through Work, while Done reports each
 * finished file through BatchProgress and frees its result.
 */
#include "ExportBatch.h"

#include "archive/BatchNames.h"
#include "archive/BatchRun.h"
#include "export/FileExport.h"
#include "options/PrintableName.h"
#include "system/Terminal.h"
#include "tools/common/BatchProgress.h"
#include "tools/common/ToolText.h"

int RunExportBatch(const ExportOptions &options, std::FILE *err)
{
    const std::vector<std::string> &files = options.Files;
    std::vector<std::string> outputs;
    for (const std::string &file : files)
        outputs.push_back(BatchOutput(file, options.Folder.value_or(""), ".mid"));
    // Because this check comes before RunBatch, exit status 2 means nothing was exported. The
    // message names both files and the output they share.
    if (const auto clash = FindOutputClash(outputs)) {
        std::fprintf(err, "kestro-export: %s and %s would both be written to %s\n%s\n",
            PrintableName(files[clash->First]).c_str(), PrintableName(files[clash->Second]).c_str(),
            PrintableName(outputs[clash->Second]).c_str(), kExportUsage);
        return 2;
    }

    std::vector<FileExport> results(files.size());
    BatchProgress progress(err, sys::IsTerminal(err));
    bool failed = false;
    BatchJob job;
    job.Count = files.size();
    // Each call writes only its own slot, results[i].
    job.Work = [&](std::size_t i) {
        results[i] = ExportFile(files[i], outputs[i], options.TicksPerQuarter);
    };
    job.Done = [&](std::size_t i) {
        const FileExport &result = results[i];
        if (result.Song && options.Verbose) {
            progress.Say("kestro-export: " + PrintableName(files[i]) + ": "
                + ResolutionText(*result.Song, options) + "\n");
        }
        if (result.Error) {
            progress.Say("kestro-export: " + PrintableName(result.Error->Name) + ": "
                + result.Error->Reason + "\n");
            failed = true;
        }
        // Clearing the slot once its messages are out releases the song before the batch ends.
        results[i] = {}; // the song is said: its memory can go
    };
    job.Progress = [&](std::size_t done, std::size_t total) { progress.Show(done, total); };
    RunBatch(job);
    progress.End();
    // Status 2 arises only from a clash above; here an export error gives 1.
    return failed ? 1 : 0;
}
