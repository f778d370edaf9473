// The outputs kestro-export cannot write: each row makes the input "song.seq" and what stands in
// the way, and names the output the message names and the reason. The rows every system has are
// in ExportCommandTest.cpp; a system's own (links, permissions, locks) in posix/ and windows/.
#pragma once

#include "TestFiles.h"

#include <functional>
#include <string>
#include <vector>

namespace ExportProcess {

// A song of one note.
inline Bytes NoteFile()
{
    return SongFile({0xF0, 0x00, 0x83, 0x3C, 0x40, 0xF2, 0xF9});
}

struct OutputCase
{
    const char *Name;
    // Makes the input "song.seq" and whatever else in `dir`; returns the arguments.
    std::function<std::vector<std::string>(const TempDir &dir, const std::string &file)> Make;
    std::function<std::string(const TempDir &dir)> Named; // the name in the message
    std::string Reason;
    bool AsNobody = false;
};

// The name `name` in the test's folder, as a row's Named.
inline std::function<std::string(const TempDir &dir)> InDir(const char *name)
{
    return [name](const TempDir &dir) { return (dir.Path() / name).string(); };
}

std::vector<OutputCase> SystemOutputCases();

} // namespace ExportProcess
