// The format library alone, on any bytes taken as a file: the image, the header and its texts,
// the split, the walk of every track and the line of every event, checked against what holds for
// any file. No window, so it runs thousands of inputs a second.
#include "TerminalText.h"
#include "format/Cp932.h"
#include "format/EventLines.h"
#include "format/EventWalk.h"
#include "format/Header.h"
#include "format/ImageReader.h"
#include "format/TrackSplit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using namespace seqfile;

[[noreturn]] void Fail(const char *what, const std::string &detail = {})
{
    std::fprintf(stderr, "kestro-fuzz-format: property violated: %s %s\n", what, detail.c_str());
    std::abort();
}

void Check(bool holds, const char *what, const std::string &detail = {})
{
    if (!holds)
        Fail(what, detail);
}

// The same with a detail that is worked out only on a failure: the checks run per event.
template<class Detail>
void Check(bool holds, const char *what, const Detail &detail)
{
    if (!holds)
        Fail(what, detail());
}

bool IsPrintable(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// The image of `data` as a file: read through a memory file, as a file on disk is.
int ReadThroughFile(const std::uint8_t *data, std::size_t size, Image image)
{
    static const int file = memfd_create("kestro-fuzz-format", MFD_CLOEXEC);
    Check(file >= 0, "memfd_create");
    Check(ftruncate(file, 0) == 0 && pwrite(file, data, size, 0) == ssize_t(size), "write");
    Check(lseek(file, 0, SEEK_SET) == 0, "seek");
    const ImageRead read = ReadImageFrom(file, "fuzz", image);
    Check(!read.Error, "a memory file failed to read");
    return read.Length;
}

void CheckHeader(const SongHeader &header)
{
    for (const NameField *field : {&header.SeqType, &header.SongName}) {
        const std::string text = NameText(*field);
        Check(text.size() <= 8 && text.find('\0') == std::string::npos, "name text", text);
        const std::string shown = Cp932ToUtf8(text);
        Check(IsTerminalSafe(shown) && shown.find('\n') == std::string::npos,
            "a name is not terminal-safe", text);
    }
    Check(header.Tempo <= 127 || (header.Tempo >= 256 && header.Tempo <= 383), "tempo out of range",
        std::to_string(header.Tempo));
    Check(TimeSignatureCaption(header.TimeSig).has_value() == (header.TimeSig <= 27),
        "time signature caption");
    for (const std::string &text : {SynthModeText(header.SynthMode),
             VoiceTypeText(header.VoiceType), RhythmModeText(header.RhythmMode)})
        Check(!text.empty() && IsPrintable(text), "enumerated text", text);
}

// The tracks are consecutive pieces of the data from byte 34 on: each ends at its first 0xF2, or
// is cut where the data ends; none begins with the list end mark 0xF9.
void CheckSplit(const TrackSplit &split, ByteView data)
{
    int position = kHeaderSize;
    for (int t = 0; t < split.Count; ++t) {
        const TrackView &track = split.Tracks[std::size_t(t)];
        auto where = [t] { return "track " + std::to_string(t); };
        Check(track.Bytes.Data == data.Data + position && track.Bytes.Length >= 1,
            "tracks are not consecutive", where);
        Check(position + track.Bytes.Length <= data.Length, "a track past the data", where);
        Check(track.Bytes[0] != 0xF9, "a track begins with the list end mark", where);
        const auto *end = std::find(track.Bytes.Data, track.Bytes.Data + track.Bytes.Length, 0xF2);
        Check(track.Cut == (end == track.Bytes.Data + track.Bytes.Length), "cut flag", where);
        Check(track.Cut ? position + track.Bytes.Length == data.Length
                        : end == track.Bytes.Data + track.Bytes.Length - 1,
            "a track does not end at its first end mark or the end of the data", where);
        position += track.Bytes.Length;
    }
    for (int t = split.Count; t < kTrackCount; ++t)
        Check(split.Tracks[std::size_t(t)].Bytes.Length == 0, "a track after the last");
    if (split.Count < kTrackCount && data.Holds(position))
        Check(data[position] == 0xF9, "the split ended before the list end mark");
}

// Every event lies inside the track, after the one before, holds the track's bytes, has the kind
// and length the table gives, and a line of the right shape; the walk ends as the data says.
void CheckWalk(ByteView track, int index)
{
    EventWalk walk(track, index);
    Event event;
    int next = 0;
    int count = 0;
    bool ended = false;
    while (walk.Next(event)) {
        auto at = [&] {
            return "track " + std::to_string(index) + " offset " + std::to_string(event.Offset)
                + " " + std::string(KindName(event.Kind));
        };
        Check(!ended, "an event after the track end", at);
        Check(event.Offset >= next && event.Length >= 1 && event.Length <= 4
                && track.Holds(event.Offset, event.Length),
            "the event's bytes lie outside the track", at);
        Check(std::equal(event.Bytes.begin(), event.Bytes.begin() + event.Length,
                  track.Data + event.Offset),
            "the event's bytes differ from the track", at);
        if (count == 0) {
            Check(event.Kind == EventKind::TrackStart && event.Offset == 0, "no head first", at);
        } else {
            const EventForm form = FormAt(track, event.Offset);
            Check(event.Kind == form.Kind && event.Length == form.Length, "kind or length", at);
            Check(event.Offset == next, "a gap between events", at);
        }
        const LineText line = EventLine(event);
        const bool marker = event.Kind == EventKind::TrackStart || event.Kind == EventKind::TrackEnd
            || event.Kind == EventKind::Measure;
        if (event.Kind == EventKind::Skip)
            Check(line.Empty(), "a line for the skipped byte", at);
        else if (marker)
            Check(line.Length() == 29, "marker length", at);
        else
            Check(line.Length() >= 16 && line.Length() <= 70 && IsPrintable(line.View()),
                "malformed line", at);
        ended = event.Kind == EventKind::TrackEnd;
        next = event.Offset + event.Length;
        ++count;
    }
    switch (walk.End()) {
    case WalkEnd::NoTrack:
        Check(count == 0 && (track.Length == 0 || track[0] != 0xF0), "NoTrack");
        break;
    case WalkEnd::OtherTrack:
        Check(count == 1 && (track.Length < 2 || track[1] != index), "OtherTrack");
        break;
    case WalkEnd::EndMark:
        Check(ended, "EndMark without the end mark");
        break;
    case WalkEnd::Cut:
        Check(!ended && FormAt(track, next).Length == 0, "Cut where an event fits");
        break;
    case WalkEnd::Walking:
        Fail("the walk stopped while walking");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static std::array<std::uint8_t, kImageSize> image;
    const int length = ReadThroughFile(data, size, image);
    Check(length == int(std::min<std::size_t>(size, kImageSize)), "image length");
    Check(std::memcmp(image.data(), data, std::size_t(length)) == 0, "image differs from the file");
    if (length < kImageSize) {
        Check(image[std::size_t(length)] == 0xFF, "no 0xFF after the data");
        // memcmp, not a loop: the fuzzer's comparison hooks would run per byte.
        static const std::array<std::uint8_t, kImageSize> kZeros {};
        Check(std::memcmp(
                  image.data() + length + 1, kZeros.data(), std::size_t(kImageSize - length - 1))
                == 0,
            "bytes of nothing after the data");
    }

    CheckHeader(DecodeHeader(image));
    const ByteView bytes(image.data(), length);
    const TrackSplit split = SplitTracks(bytes);
    CheckSplit(split, bytes);
    for (int t = 0; t < split.Count; ++t) {
        // Walked as its own index, and as another, whose head then does not match.
        CheckWalk(split.Tracks[std::size_t(t)].Bytes, t);
        CheckWalk(split.Tracks[std::size_t(t)].Bytes, (t + 1) % kTrackCount);
    }
    return 0;
}
