/*
 * Checks a Standard MIDI File byte by byte, trusting no length it reads. CheckSmf reads the MThd
 * header through a Reader over the whole file, then walks the chunks. It hands each MTrk chunk to
 * CheckTrack in a second Reader that ends where that chunk ends, so a track never reads into the
 * next one. Each read is preceded by a Has test, and the first problem found stops the checks and
 * comes back as text that begins with its byte offset.
 */
#include "SmfCheck.h"

#include <array>
#include <cstdio>

namespace {

// Bytes read one after another, each read asking first whether the bytes are there.
class Reader
{
public:
    Reader(std::span<const std::uint8_t> bytes, std::size_t position, std::size_t end)
        : FBytes(bytes)
        , FPosition(position)
        , FEnd(end)
    { }

    std::size_t Position() const { return FPosition; }
    bool AtEnd() const { return FPosition >= FEnd; }
    // Subtracting instead of adding keeps a huge count, such as a length read from the file, from
    // wrapping around: with 10 bytes left, Has(0xFFFFFFFF) is false. It relies on the position
    // never passing the end.
    bool Has(std::size_t count) const { return FEnd - FPosition >= count; }
    // Byte does no bounds check of its own, so callers ask Has first.
    std::uint8_t Byte() { return FBytes[FPosition++]; }
    std::uint32_t BigEndian(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | Byte();
        return value;
    }
    // A variable-length quantity of at most four bytes; false when it is longer or cut off.
    bool Variable(std::uint32_t &value)
    {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (!Has(1))
                return false;
            const std::uint8_t byte = Byte();
            // Seven bits per byte, most significant first: 0x81 0x00 gives 1 after the first byte,
            // then 1 << 7 | 0 = 128, and the clear high bit of 0x00 ends it.
            value = value << 7 | (byte & 0x7Fu);
            if ((byte & 0x80) == 0)
                return true;
        }
        // A fourth byte whose high bit is still set would need a fifth, which is refused.
        return false;
    }
    void Skip(std::size_t count) { FPosition += count; }

private:
    std::span<const std::uint8_t> FBytes;
    std::size_t FPosition;
    std::size_t FEnd;
};

std::string At(std::size_t offset, const std::string &what)
{
    return "offset " + std::to_string(offset) + ": " + what;
}

std::string Hex(std::uint8_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Checks one track chunk's events; an empty string when they are well formed.
std::string CheckTrack(Reader in, int &noteOns)
{
    // Counts of sounding notes per channel and key, so two note-ons of one key need two note-offs.
    std::array<std::array<int, 128>, 16> sounding {};
    std::uint8_t running = 0;
    bool ended = false;
    // An empty chunk skips the loop and fails the end-of-track test below. After the end-of-track
    // event, even a lone delta time is refused, so that event must close the chunk.
    while (!in.AtEnd()) {
        if (ended)
            return At(in.Position(), "an event after the end of track");
        std::uint32_t delta = 0;
        if (!in.Variable(delta))
            return At(in.Position(), "a delta time longer than four bytes or cut off");
        if (!in.Has(1))
            return At(in.Position(), "a delta time without an event");
        const std::size_t start = in.Position();
        std::uint8_t status = in.Byte();
        bool firstRead = false;
        std::uint8_t first = 0;
        // A byte below 0x80 where a status is due is the first data byte under running status. For
        // example, 90 3C 64 followed by 3E 64 is a second note-on with status 0x90.
        if (status < 0x80) {
            if (running == 0)
                return At(start, "data byte " + Hex(status) + " without a status");
            first = status;
            firstRead = true;
            status = running;
        }
        if (status < 0xF0) {
            running = status;
            // Program change (Cn) and channel pressure (Dn) carry one data byte; the other channel
            // messages carry two.
            const int count = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            std::uint8_t data[2] = {first, 0};
            for (int i = firstRead ? 1 : 0; i < count; ++i) {
                if (!in.Has(1))
                    return At(in.Position(), "a channel message cut off");
                data[i] = in.Byte();
            }
            for (int i = 0; i < count; ++i) {
                if (data[i] >= 0x80)
                    return At(start, "data byte " + Hex(data[i]) + " in a channel message");
            }
            // data[0] was just checked to be below 0x80, so it is a valid key index. The reference
            // is taken for every channel message but only changes for note-on and note-off.
            int &notes = sounding[status & 0x0F][data[0]];
            // A note-on of velocity 0 counts as a note-off. A note-off of a key that is not
            // sounding passes without driving the count below zero.
            if ((status & 0xF0) == 0x90 && data[1] > 0) {
                ++noteOns;
                ++notes;
            } else if (((status & 0xF0) == 0x80 || (status & 0xF0) == 0x90) && notes > 0) {
                --notes;
            }
            continue;
        }
        running = 0; // meta and system exclusive events end a running status
        if (status == 0xFF) {
            if (!in.Has(1))
                return At(in.Position(), "a meta event without its type");
            const std::uint8_t type = in.Byte();
            if (type >= 0x80)
                return At(start, "meta event type " + Hex(type));
            std::uint32_t length = 0;
            // Has(length) is tested before Skip, so a length running past the chunk's end is
            // reported instead of jumping beyond it.
            if (!in.Variable(length) || !in.Has(length))
                return At(start, "a meta event cut off");
            if (type == 0x2F && length != 0)
                return At(start, "an end of track with data");
            ended = type == 0x2F;
            in.Skip(length);
        } else if (status == 0xF0 || status == 0xF7) {
            std::uint32_t length = 0;
            if (!in.Variable(length) || !in.Has(length))
                return At(start, "a system exclusive event cut off");
            in.Skip(length);
        } else {
            // This leaves F1 to F6 and F8 to FE.
            return At(start, "status " + Hex(status) + ", which a file cannot hold");
        }
    }
    if (!ended)
        return At(in.Position(), "a track without an end of track");
    // Notes still sounding are reported at the chunk's end, lowest channel and then lowest key
    // first, with channels printed as 1 to 16.
    for (int channel = 0; channel < 16; ++channel) {
        for (int key = 0; key < 128; ++key) {
            if (sounding[std::size_t(channel)][std::size_t(key)] > 0) {
                return At(in.Position(),
                    "note " + std::to_string(key) + " on channel " + std::to_string(channel + 1)
                        + " not ended");
            }
        }
    }
    return {};
}

} // namespace

SmfCheck CheckSmf(std::span<const std::uint8_t> file)
{
    SmfCheck check;
    Reader in(file, 0, file.size());
    // Fourteen bytes hold the 'MThd' tag, the length 6 and three two-byte fields. The || evaluates
    // left to right, so no read happens before Has(14).
    if (!in.Has(14) || in.BigEndian(4) != 0x4D546864 || in.BigEndian(4) != 6) {
        check.Problem = At(0, "no MThd chunk of 6 bytes");
        return check;
    }
    check.Format = int(in.BigEndian(2));
    check.Tracks = int(in.BigEndian(2));
    check.Division = int(in.BigEndian(2));
    // Format 0 must name exactly one track. Formats 1 and 2 may name any count, including 0, in
    // which case no chunk is read and the file must end here.
    if (check.Format > 2 || (check.Format == 0 && check.Tracks != 1)) {
        check.Problem = At(8,
            "format " + std::to_string(check.Format) + " with " + std::to_string(check.Tracks)
                + " tracks");
        return check;
    }
    if (check.Division == 0) {
        check.Problem = At(12, "a division of 0");
        return check;
    }

    // Only MTrk chunks advance `found`; chunks of other types are skipped whole. A file that ends
    // before enough tracks is reported as a missing track.
    int found = 0;
    while (found < check.Tracks) {
        const std::size_t start = in.Position();
        if (!in.Has(8)) {
            check.Problem = At(start, "track " + std::to_string(found + 1) + " missing");
            return check;
        }
        const std::uint32_t type = in.BigEndian(4);
        const std::uint32_t length = in.BigEndian(4);
        if (!in.Has(length)) {
            check.Problem = At(start, "a chunk that runs past the end of the file");
            return check;
        }
        if (type == 0x4D54726B) {
            // The track's Reader shares the whole file's span, so offsets in its messages are
            // offsets into the file. Note-ons add up across all tracks.
            std::string problem
                = CheckTrack(Reader(file, in.Position(), in.Position() + length), check.NoteOns);
            if (!problem.empty()) {
                check.Problem = problem;
                return check;
            }
            ++found;
        }
        in.Skip(length);
    }
    // Any byte after the last named track is refused, even one that begins a chunk of another
    // type.
    if (!in.AtEnd()) {
        check.Problem = At(in.Position(), "bytes after the last track");
        return check;
    }
    // This is the only place WellFormed becomes true; every earlier return leaves it false with
    // Problem set.
    check.WellFormed = true;
    return check;
}
