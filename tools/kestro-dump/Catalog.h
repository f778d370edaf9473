// kestro-dump --catalog: one entry per file, as a table or JSON lines, each written as soon as its
// file is read.
#pragma once

#include "Dump.h"

#include <cstdio>

// Writes the catalogue of options.Files (files, and folders for the files below them) to `out`,
// and a line per file that could not be read to `err`. Returns the exit status: 0 when every file
// was read and everything written, else 1.
int RunCatalog(const DumpOptions &options, std::FILE *out, std::FILE *err);
