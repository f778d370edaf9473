// Bytes with the count that holds data: positions at or past Length hold none. Every read of the
// image or of a track asks Holds first, so no decoder reads outside its data.
#pragma once

#include <cstdint>
#include <span>

namespace seqfile {

struct ByteView
{
    const std::uint8_t *Data = nullptr;
    int Length = 0;

    ByteView() = default;
    ByteView(const std::uint8_t *data, int length)
        : Data(data)
        , Length(length)
    { }
    ByteView(std::span<const std::uint8_t> bytes)
        : Data(bytes.data())
        , Length(int(bytes.size()))
    { }

    bool Holds(int position, int count = 1) const
    {
        return position >= 0 && count >= 0 && position <= Length - count;
    }
    std::uint8_t operator[](int position) const { return Data[position]; }
    std::span<const std::uint8_t> Span() const { return {Data, std::size_t(Length)}; }
};

} // namespace seqfile
