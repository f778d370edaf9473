// What the format library alone makes of a file: each track's events with their lines, as the
// window lists them and kestro-dump prints them. The cross-checks hold the window and the dump
// against it, over the files of CrossCheckFiles.
#pragma once

#include "format/EventLines.h"
#include "format/EventWalk.h"
#include "format/ImageReader.h"
#include "format/TrackSplit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct LibraryLine
{
    seqfile::Event Event;
    std::string Line;
};

using LibraryListings = std::array<std::vector<LibraryLine>, seqfile::kTrackCount>;

// The listing of each track 0..7 of the file at `path`: every event the walk yields but the
// skipped bytes, which have no line.
inline LibraryListings ListWithTheLibrary(const std::string &path)
{
    auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const seqfile::ImageRead read = seqfile::ReadImage(path, *image);
    if (read.Error)
        throw std::runtime_error(path + ": " + read.Error->Reason);
    const seqfile::TrackSplit split
        = seqfile::SplitTracks(seqfile::ByteView(image->data(), read.Length));
    LibraryListings listings;
    for (int track = 0; track < seqfile::kTrackCount; ++track) {
        seqfile::EventWalk walk(split.Tracks[std::size_t(track)].Bytes, track);
        seqfile::Event event;
        while (walk.Next(event)) {
            if (event.Kind != seqfile::EventKind::Skip)
                listings[std::size_t(track)].push_back(
                    {event, std::string(seqfile::EventLine(event).View())});
        }
    }
    return listings;
}

// Every seed file of the format's fuzz target, and the demo.
inline std::vector<std::string> CrossCheckFiles()
{
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(KESTRO_FORMAT_CORPUS))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    files.push_back(KESTRO_EXAMPLES "/demo.seq");
    return files;
}

// A test name for a file: its name with every character but letters and digits made '_'.
inline std::string FileTestName(const std::string &path)
{
    std::string name = std::filesystem::path(path).filename().string();
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}
