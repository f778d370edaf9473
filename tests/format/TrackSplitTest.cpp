// Cutting the track area into tracks: end marks, the list end, and the end of the file's data.
#include "format/TrackSplit.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

using seqfile::kHeaderSize;
using seqfile::kImageSize;

// One track as the split gives it: its bytes copied out, and `cut` set when the data ended inside
// the track rather than at its end mark.
struct Piece
{
    Bytes bytes;
    bool cut = false;
};

// Both fields must match, so EXPECT_EQ on vectors of pieces fails when a track has the right bytes
// but the wrong cut flag.
bool operator==(const Piece &a, const Piece &b)
{
    return a.bytes == b.bytes && a.cut == b.cut;
}

// Google Test finds this PrintTo beside Piece, so a failing row shows each track's bytes, with "
// cut" after any track the data ended in.
void PrintTo(const Piece &piece, std::ostream *out)
{
    *out << ::testing::PrintToString(piece.bytes) << (piece.cut ? " cut" : "");
}

// Returns only the first `split.Count` tracks, so the vector's size is the track count. Slots past
// the count are checked to be empty and are not returned.
std::vector<Piece> Split(const Bytes &data)
{
    const seqfile::TrackSplit split = seqfile::SplitTracks(seqfile::ByteView(data));
    std::vector<Piece> pieces;
    for (int i = 0; i < seqfile::kTrackCount; ++i) {
        const seqfile::TrackView &track = split.Tracks[std::size_t(i)];
        if (i >= split.Count) {
            EXPECT_EQ(track.Bytes.Length, 0) << "track " << i << " past the count";
            continue;
        }
        // Every track is a piece of the data itself.
        EXPECT_GE(track.Bytes.Data, data.data());
        EXPECT_LE(track.Bytes.Data + track.Bytes.Length, data.data() + data.size());
        const auto span = track.Bytes.Span();
        pieces.push_back({Bytes(span.begin(), span.end()), track.Cut});
    }
    return pieces;
}

// Each row's `area` is passed through SongFile, which puts a header before it. `tracks` lists
// every piece expected, in order. An empty list means no track at all.
TEST(TrackSplit, Tracks)
{
    const struct
    {
        const char *name;
        Bytes area; // the file from byte 34 on
        std::vector<Piece> tracks;
    } rows[] = {
        {"list end mark first: no track", {0xF9, 0xF0, 0x00, 0xF2}, {}},
        // F0 00 05 F2 | F0 01 83 3C 40 F2 | F9
        {"consecutive tracks", {0xF0, 0x00, 0x05, 0xF2, 0xF0, 0x01, 0x83, 0x3C, 0x40, 0xF2, 0xF9},
            {{{0xF0, 0x00, 0x05, 0xF2}}, {{0xF0, 0x01, 0x83, 0x3C, 0x40, 0xF2}}}},
        // F0 00 F9 05 3C 64 F2 | F9 ends the list before F0 01 F2
        {"0xF9 inside a track is data",
            {0xF0, 0x00, 0xF9, 0x05, 0x3C, 0x64, 0xF2, 0xF9, 0xF0, 0x01, 0xF2},
            {{{0xF0, 0x00, 0xF9, 0x05, 0x3C, 0x64, 0xF2}}}},
        {"0xF9 at the boundary after a track ends the list",
            {0xF0, 0x00, 0xF2, 0xF9, 0xF0, 0x01, 0xF2}, {{{0xF0, 0x00, 0xF2}}}},
        {"a track not starting with 0xF0 is cut all the same", {0x12, 0x34, 0xF2, 0xF9},
            {{{0x12, 0x34, 0xF2}}}},
        {"the end of the data after a track ends the list: no end mark", {0xF0, 0x00, 0xF2},
            {{{0xF0, 0x00, 0xF2}}}},
        {"the end of the data inside a track cuts it", {0xF0, 0x00, 0xF2, 0xF0, 0x01, 0x05},
            {{{0xF0, 0x00, 0xF2}}, {{0xF0, 0x01, 0x05}, true}}},
        {"a lone start mark is a cut track", {0xF0}, {{{0xF0}, true}}},
        {"the data ends with the header", {}, {}},
        {"eight tracks then the list end",
            Concat({Track(0, 1), Track(1, 2), Track(2, 3), Track(3, 4), Track(4, 5), Track(5, 6),
                Track(6, 7), Track(7, 8), {0xF9}}),
            {{Track(0, 1)}, {Track(1, 2)}, {Track(2, 3)}, {Track(3, 4)}, {Track(4, 5)},
                {Track(5, 6)}, {Track(6, 7)}, {Track(7, 8)}}},
        {"a ninth track is ignored",
            Concat({Track(0, 0), Track(1, 0), Track(2, 0), Track(3, 0), Track(4, 0), Track(5, 0),
                Track(6, 0), Track(7, 0), Track(8, 0), {0xF9}}),
            {{Track(0, 0)}, {Track(1, 0)}, {Track(2, 0)}, {Track(3, 0)}, {Track(4, 0)},
                {Track(5, 0)}, {Track(6, 0)}, {Track(7, 0)}}},
        {"a cut ninth track is ignored",
            Concat({Track(0, 0), Track(1, 0), Track(2, 0), Track(3, 0), Track(4, 0), Track(5, 0),
                Track(6, 0), Track(7, 0), {0xF0, 0x08}}),
            {{Track(0, 0)}, {Track(1, 0)}, {Track(2, 0)}, {Track(3, 0)}, {Track(4, 0)},
                {Track(5, 0)}, {Track(6, 0)}, {Track(7, 0)}}},
    };
    // SCOPED_TRACE puts the row's name on any failure inside the loop, since all rows share one
    // EXPECT_EQ.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Split(SongFile(row.area)), row.tracks);
    }
}

// Data shorter than the header holds no track.
TEST(TrackSplit, DataShorterThanTheHeader)
{
    // Sizes 0, 1 and 33: no data, a single byte, and one byte short of the 34 at which the track
    // area begins. None of them reaches a track.
    for (std::size_t size : {0, 1, 33}) {
        SCOPED_TRACE(size);
        Bytes data = DefaultHeader();
        data.resize(size);
        EXPECT_EQ(Split(data), std::vector<Piece> {});
    }
}

// One track without an end mark filling the image: the whole track area, cut.
TEST(TrackSplit, TrackRunningToTheEndOfTheImage)
{
    Bytes area = {0xF0, 0x00};
    // The area is padded with 0x05 so that header plus area fill exactly kImageSize. No 0xF2 or
    // 0xF9 appears anywhere, so the data ends inside the one track.
    area.resize(kImageSize - kHeaderSize, 0x05);
    const std::vector<Piece> tracks = Split(SongFile(area));
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].bytes.size(), std::size_t(kImageSize - kHeaderSize));
    EXPECT_TRUE(tracks[0].cut);
}

} // namespace
