// Standard output through one buffer of its own: a listing line is one copy, not a library call.
#pragma once

#include <cstdio>
#include <string_view>

class Output
{
public:
    explicit Output(std::FILE *file)
        : FFile(file)
    { }
    ~Output() { Flush(); }
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    void Put(std::string_view text);
    // Writes out what the buffer holds.
    void Flush();
    // The first write that failed, as errno gave it; 0 while every write went through.
    int Error() const { return FError; }

private:
    void Write(const char *data, std::size_t size);

    std::FILE *FFile;
    std::size_t FLength = 0;
    int FError = 0;
    char FBuffer[1 << 16];
};
