// Writing bytes to a handle of the Windows API whole, past the C library. Windows code only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace winapi {

// Writes all `size` bytes at `data` to `handle` (a file, a pipe, a console, a device), in pieces
// that WriteFile takes. The system's words for a failure (ErrorText); none when every byte went.
std::optional<std::string> WriteAll(void *handle, const void *data, std::size_t size);

} // namespace winapi
