// Writing to a handle whole. This file holds Windows code only.
#include "HandleWrite.h"

#include "WideText.h"

#include <algorithm>

#include <windows.h>

namespace winapi {

std::optional<std::string> WriteAll(void *handle, const void *data, std::size_t size)
{
    // WriteFile counts in 32 bits: a gigabyte at a time.
    constexpr std::size_t kLargestPiece = std::size_t(1) << 30;
    const auto *bytes = static_cast<const unsigned char *>(data);
    for (std::size_t done = 0; done < size;) {
        DWORD wrote = 0;
        if (!WriteFile(
                handle, bytes + done, DWORD(std::min(size - done, kLargestPiece)), &wrote, nullptr))
            return ErrorText(GetLastError());
        if (wrote == 0)
            return ErrorText(ERROR_WRITE_FAULT);
        done += wrote;
    }
    return std::nullopt;
}

} // namespace winapi
