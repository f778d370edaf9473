/*
 * Builds a format-1 Standard MIDI File in memory: the header chunk, a conductor track with the
 * song name, tempo and time signature, then one chunk per track that sounds. TrackChunk takes
 * events at absolute ticks, turns them into delta times and patches the chunk's length when
 * closed, so events must come in rising tick order or they are held at the last tick written. Note
 * ends are derived from each note's start and length, sorted, and merged ahead of the track's
 * other events; every tick is multiplied by tickScale.
 */
#include "SmfWriter.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace {

using seqfile::TimedEvent;
using seqfile::TimedKind;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kMeta = 0xFF;
constexpr std::uint8_t kText = 0x01;
constexpr std::uint8_t kTrackName = 0x03;
constexpr std::uint8_t kEndOfTrack = 0x2F;
constexpr std::uint8_t kSetTempo = 0x51;
constexpr std::uint8_t kTimeSignature = 0x58;

// Most significant byte first: a value of 6 over 2 bytes appends 00 06.
void PutBigEndian(Bytes &out, std::uint32_t value, int count)
{
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

// Writes a variable-length quantity: 7 bits per byte, most significant group first, the top bit
// set on every byte but the last. For 200 the groups are 0x48 and 0x01, written as 0x81 0x48.
void PutVariable(Bytes &out, std::uint32_t value)
{
    std::uint8_t groups[4];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0 && count < 4);
    while (count > 1)
        out.push_back(groups[--count] | 0x80);
    out.push_back(groups[0]);
}

// One track chunk being written: events at absolute ticks, turned into delta times.
class TrackChunk
{
public:
    explicit TrackChunk(Bytes &out)
        : FOut(out)
    {
        // The four length bytes stay zero until Close fills them, and FStart marks where the
        // counted bytes begin.
        FOut.insert(FOut.end(), {'M', 'T', 'r', 'k', 0, 0, 0, 0});
        FStart = FOut.size();
    }

    // The delta time to `tick`, never earlier than the last event.
    void At(std::int64_t tick)
    {
        std::int64_t delta = std::max<std::int64_t>(tick - FTick, 0);
        // A gap wider than kMaxDelta is bridged with empty text meta events, each kMaxDelta after
        // the previous one, so no single delta exceeds it.
        while (delta > kMaxDelta) {
            PutVariable(FOut, kMaxDelta);
            FOut.insert(FOut.end(), {kMeta, kText, 0});
            delta -= kMaxDelta;
        }
        PutVariable(FOut, std::uint32_t(delta));
        FTick = std::max(FTick, tick);
    }

    void Channel(std::int64_t tick, std::uint8_t status, std::uint8_t first)
    {
        At(tick);
        // Data bytes are masked to 7 bits because a set top bit would read as a status byte.
        FOut.insert(FOut.end(), {status, std::uint8_t(first & 0x7F)});
    }
    void Channel(std::int64_t tick, std::uint8_t status, std::uint8_t first, std::uint8_t second)
    {
        At(tick);
        FOut.insert(FOut.end(), {status, std::uint8_t(first & 0x7F), std::uint8_t(second & 0x7F)});
    }
    void Meta(std::int64_t tick, std::uint8_t type, const std::uint8_t *data, std::size_t size)
    {
        At(tick);
        FOut.insert(FOut.end(), {kMeta, type});
        PutVariable(FOut, std::uint32_t(size));
        FOut.insert(FOut.end(), data, data + size);
    }

    // End of track at the last event's tick, and the chunk's length.
    void Close()
    {
        Meta(FTick, kEndOfTrack, nullptr, 0);
        const std::size_t length = FOut.size() - FStart;
        // Big-endian into the four bytes before FStart; a 300-byte body gives 00 00 01 2C.
        for (int i = 0; i < 4; ++i)
            FOut[FStart - 4 + std::size_t(i)] = std::uint8_t(length >> (8 * (3 - i)));
    }

private:
    Bytes &FOut;
    std::size_t FStart = 0;
    std::int64_t FTick = 0;
};

void PutConductor(Bytes &out, const seqfile::SongHeader &header)
{
    TrackChunk chunk(out);
    const auto *name = reinterpret_cast<const std::uint8_t *>(header.SongName.data());
    // strlen stops at the first NUL in the name's storage.
    chunk.Meta(0, kTrackName, name, std::strlen(header.SongName.data()));
    // A tempo of 0 or less yields 0 and no tempo event; tempo 120 gives 500000 microseconds,
    // written as 07 A1 20.
    if (const std::uint32_t tempo = MicrosecondsPerQuarter(header.Tempo)) {
        const std::uint8_t bytes[]
            = {std::uint8_t(tempo >> 16), std::uint8_t(tempo >> 8), std::uint8_t(tempo)};
        chunk.Meta(0, kSetTempo, bytes, sizeof bytes);
    }
    if (const auto signature = seqfile::TimeSignatureOf(header.TimeSig)) {
        // The denominator is stored as a power of two, rounded up: 4 gives 2, 8 gives 3, and 6
        // also gives 3.
        std::uint8_t power = 0;
        while ((1 << power) < signature->Denominator)
            ++power;
        // 24 MIDI clocks per metronome click, 8 thirty-second notes per quarter note.
        const std::uint8_t bytes[] = {std::uint8_t(signature->Numerator), power, 24, 8};
        chunk.Meta(0, kTimeSignature, bytes, sizeof bytes);
    }
    chunk.Close();
}

struct NoteOff
{
    std::int64_t Tick;
    std::uint8_t Note;
};

void PutTrack(Bytes &out, const seqfile::TrackTimeline &track, int number, std::int64_t tickScale,
    std::vector<NoteOff> &offs)
{
    TrackChunk chunk(out);
    const std::string name = "Track " + std::to_string(number);
    chunk.Meta(0, kTrackName, reinterpret_cast<const std::uint8_t *>(name.data()), name.size());

    // The notes' ends in the order the notes began; a stable sort keeps that order at one tick.
    offs.clear();
    // offs is reused across tracks, cleared above and refilled here, so the caller's vector keeps
    // its capacity.
    for (const TimedEvent &event : track.Events) {
        if (event.Kind == TimedKind::Note)
            offs.push_back({(std::int64_t(event.Tick) + event.Length) * tickScale, event.Note});
    }
    std::stable_sort(offs.begin(), offs.end(),
        [](const NoteOff &a, const NoteOff &b) { return a.Tick < b.Tick; });

    const std::uint8_t channel = track.Channel;
    auto off = offs.begin();
    const auto endNotesUntil = [&](std::int64_t tick) {
        for (; off != offs.end() && off->Tick <= tick; ++off)
            chunk.Channel(off->Tick, 0x80 | channel, off->Note, 0);
    };
    for (const TimedEvent &event : track.Events) {
        const std::int64_t tick = event.Tick * tickScale;
        // Ends due at or before this tick go out first, so a note ending where the same note
        // starts again is released before it is struck.
        endNotesUntil(tick);
        switch (event.Kind) {
        case TimedKind::Note:
            chunk.Channel(tick, 0x90 | channel, event.Note, std::uint8_t(event.Value));
            break;
        case TimedKind::ProgramChange:
            chunk.Channel(tick, 0xC0 | channel, std::uint8_t(event.Value));
            break;
        case TimedKind::ControlChange:
            chunk.Channel(tick, 0xB0 | channel, event.Control, std::uint8_t(event.Value));
            break;
        case TimedKind::PitchBend:
            // The 14-bit bend goes out low 7 bits then high 7; the centre value 8192 gives 00 40.
            chunk.Channel(tick, 0xE0 | channel, std::uint8_t(event.Value & 0x7F),
                std::uint8_t(event.Value >> 7));
            break;
        case TimedKind::KeyPressure:
            chunk.Channel(tick, 0xA0 | channel, event.Note, std::uint8_t(event.Value));
            break;
        case TimedKind::ChannelPressure:
            chunk.Channel(tick, 0xD0 | channel, std::uint8_t(event.Value));
            break;
        case TimedKind::Measure:
            break;
        }
    }
    // Ends falling after the last event are flushed here, before End of Track.
    endNotesUntil(std::numeric_limits<std::int64_t>::max());
    chunk.Close();
}

} // namespace

std::uint32_t MicrosecondsPerQuarter(int tempo)
{
    if (tempo <= 0)
        return 0;
    // Rounds to the nearest microsecond and caps at 0xFFFFFF, the most a three-byte Set Tempo
    // holds.
    const std::uint64_t micros = (60'000'000ULL + std::uint64_t(tempo) / 2) / std::uint64_t(tempo);
    return std::uint32_t(std::min<std::uint64_t>(micros, 0xFFFFFF));
}

std::vector<std::uint8_t> WriteSmf(const seqfile::SongHeader &header,
    const seqfile::SongTimeline &song, int division, std::int64_t tickScale)
{
    // One track for the conductor plus one per sounding track; the header's count must match the
    // chunks written below.
    int tracks = 1;
    std::size_t events = 0;
    for (const seqfile::TrackTimeline &track : song.Tracks) {
        tracks += track.Sounds() ? 1 : 0;
        events += track.Events.size();
    }

    Bytes out;
    out.reserve(64 + 32 * std::size_t(tracks) + 8 * events);
    // The header chunk: its type, its length 6, format 1. Byte by byte: GCC 12 misreads an
    // insert of a list at -O3.
    static constexpr std::uint8_t kHeaderChunk[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    for (const std::uint8_t byte : kHeaderChunk)
        out.push_back(byte);
    PutBigEndian(out, std::uint32_t(tracks), 2);
    // The division is clamped to 1..kMaxResolution, and below tickScale is raised to at least 1.
    PutBigEndian(out, std::uint32_t(std::clamp(division, 1, seqfile::kMaxResolution)), 2);
    PutConductor(out, header);
    std::vector<NoteOff> offs;
    for (int index = 0; index < seqfile::kTrackCount; ++index) {
        const seqfile::TrackTimeline &track = song.Tracks[std::size_t(index)];
        if (track.Sounds())
            PutTrack(out, track, index + 1, std::max<std::int64_t>(tickScale, 1), offs);
    }
    return out;
}
