// What a program working through many files says on standard error: each file's messages in the
// order of the files, and on a terminal one line counting the files done ("12/340"), written over
// in place and gone when the work is done. Never in a pipe or a file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class BatchProgress
{
public:
    BatchProgress(std::FILE *err, bool terminal);
    ~BatchProgress() { End(); }
    BatchProgress(const BatchProgress &) = delete;
    BatchProgress &operator=(const BatchProgress &) = delete;

    // Shows `done` of `total`.
    void Show(std::size_t done, std::size_t total);
    // Writes a whole message line (its line end included) above the count.
    void Say(const std::string &line);
    // Takes the count away.
    void End();

private:
    void Clear();

    std::FILE *FErr;
    bool FTerminal;
    std::string FShown;
};
