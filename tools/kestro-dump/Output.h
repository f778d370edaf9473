// Standard output through one buffer of its own: a listing line is one copy, not a library call.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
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
    // Whether a write failed, and the system's words for the first that did.
    bool Failed() const { return FError.has_value(); }
    const std::string &Error() const { return *FError; }

private:
    void Write(const char *data, std::size_t size);

    std::FILE *FFile;
    std::size_t FLength = 0;
    std::optional<std::string> FError;
    char FBuffer[1 << 16];
};
