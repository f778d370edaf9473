// A folder of songs as people bring them from a card: short names and the song's name inside,
// folders below it, and what else a real folder holds: a FIFO, a folder named like a song, a file
// nobody may read, links to a file and to a folder, names with spaces and Japanese characters, and
// two files of one name in different folders. Linux only (FIFOs, links, modes).
#pragma once

#include "TestFiles.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ArchiveFolder {

// A song named `name` (up to 8 bytes of CP932) at `tempo` (0..127 or 256..383, as the header
// holds it) with time-signature index `timeSig`,
// whose track 1 holds `notes` ShortNotes of duration 3 on C4, each followed by a Short Time of 16,
// and a measure mark after every fourth (measures of 64 ticks).
inline Bytes Song(const std::string &name, int tempo, std::uint8_t timeSig, int notes)
{
    Bytes header = HeaderWith(
        {{9, timeSig}, {10, std::uint8_t((tempo >> 8) & 1)}, {11, std::uint8_t(tempo & 0x7F)}});
    for (std::size_t i = 0; i < 8; ++i)
        header[12 + i] = i < name.size() ? std::uint8_t(name[i]) : 0;
    Bytes area = {0xF0, 0x00};
    for (int i = 1; i <= notes; ++i) {
        area.insert(area.end(), {0x83, 0x3C, 0x40, 0x10});
        if (i % 4 == 0)
            area.push_back(0xF5);
    }
    area.insert(area.end(), {0xF2, 0xF9});
    return SongFile(area, header);
}

inline void Require(bool done, const char *what)
{
    if (!done)
        throw std::runtime_error(std::string("cannot make the archive folder: ") + what);
}

// The folder "songs" in `dir`; returns its path. Every folder may be entered by anyone, so that
// "nobody" reads it too; "locked.seq" nobody but root may read.
inline std::filesystem::path Make(const TempDir &dir)
{
    namespace fs = std::filesystem;
    const fs::path root = dir.Path() / "songs";
    for (const char *folder : {"", "sub", "folder.seq", "x", "y"})
        fs::create_directories(root / folder);
    const auto write = [&](const std::string &name, const Bytes &bytes) {
        const std::string relative = "songs/" + name;
        dir.Write(relative, bytes);
    };
    write("SONG0001.SEQ", Song("ALPHA", 120, 3, 3)); // 4/4
    write("sub/SONG0002.SEQ", Song("BETA", 90, 2, 5)); // 3/4
    write("曲 の 歌.seq", Song("\xC3\xDE\xD3SONG", 300, 0x40, 1)); // ﾃﾞﾓSONG, no time signature
    write("folder.seq/SONG0003.SEQ", Song("GAMMA", 100, 3, 2));
    write("x/SAME.SEQ", Song("SAME1", 120, 3, 1));
    write("y/SAME.SEQ", Song("SAME2", 120, 3, 2));
    write("locked.seq", Song("LOCKED", 120, 3, 1));
    Require(chmod((root / "locked.seq").c_str(), 0) == 0, "chmod");
    Require(mkfifo((root / "pipe.seq").c_str(), 0644) == 0, "mkfifo");
    Require(symlink("SONG0001.SEQ", (root / "link.seq").c_str()) == 0, "symlink");
    Require(symlink("sub", (root / "linked-folder").c_str()) == 0, "symlink");
    for (auto entry = fs::recursive_directory_iterator(root);
         entry != fs::recursive_directory_iterator(); ++entry) {
        if (entry->is_directory() && !entry->is_symlink())
            Require(chmod(entry->path().c_str(), 0755) == 0, "chmod");
    }
    Require(chmod(root.c_str(), 0755) == 0 && chmod(dir.Path().c_str(), 0755) == 0, "chmod");
    return root;
}

// A folder in `dir` that anyone may write into, for what a batch writes.
inline std::filesystem::path OutputFolder(const TempDir &dir, const std::string &name = "out")
{
    const std::filesystem::path folder = dir.Path() / name;
    std::filesystem::create_directories(folder);
    Require(chmod(folder.c_str(), 0777) == 0, "chmod");
    return folder;
}

} // namespace ArchiveFolder
