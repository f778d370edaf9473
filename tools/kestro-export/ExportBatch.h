// kestro-export with several FILEs or -d DIR: every file exported on as many threads as the
// machine has cores, what is said of each in the order of the FILEs.
#pragma once

#include "ExportCommand.h"

#include <cstdio>
#include <string>
#include <vector>

// Exports every file of options.Files, each as RunExport would alone, and reports to `err`, with a
// progress count when `err` is a terminal. Returns the exit status: 0 when every file was written,
// 1 when any failed, 2 (before anything is written) when two files would be written to one name.
int RunExportBatch(const ExportOptions &options, std::FILE *err);
