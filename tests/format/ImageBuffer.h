// A whole image for the reader's tests.
#pragma once

#include "format/ImageReader.h"

#include <array>
#include <memory>

// A whole image, on the heap: 64 KiB is too much for a test's stack frame.
struct ImageBuffer
{
    std::unique_ptr<std::array<std::uint8_t, seqfile::kImageSize>> Data
        = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    seqfile::Image Span() { return seqfile::Image(*Data); }
    std::uint8_t operator[](std::size_t i) const { return (*Data)[i]; }
};
