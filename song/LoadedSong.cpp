// The song that the last successful load read, as the window offers it to the views beside it.
#include "app/Unit1.h"

std::string TForm1::LoadedFile() const
{
    return PathBuf; // a failed load puts the previous name back
}

std::span<const std::uint8_t, kImageSize> TForm1::LoadedImage() const
{
    return std::span<const std::uint8_t, kImageSize>(FileImage);
}

int TForm1::LoadedLength() const
{
    return ImageLength;
}

// Every load that succeeds splits the tracks once, and only a load does.
std::uint32_t TForm1::LoadCount() const
{
    return SplitCount;
}
