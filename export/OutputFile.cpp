#include "OutputFile.h"

#include "system/FileWrite.h"

std::optional<WriteError> WriteToStandardOutput(std::span<const std::uint8_t> bytes)
{
    if (std::optional<std::string> reason = sys::WriteStandardOutput(bytes))
        return WriteError {"-", *reason};
    return std::nullopt;
}

std::optional<WriteError> WriteFileInPlace(
    const std::string &path, const std::string &input, std::span<const std::uint8_t> bytes)
{
    const sys::Target target = sys::LookAt(path, input);
    if (target.IsInput)
        return WriteError {path, "Is the input file"};
    if (target.Kind == sys::Holds::Folder)
        return WriteError {path, "Is a directory"};
    if (target.Kind == sys::Holds::Other) {
        if (std::optional<std::string> reason = sys::WriteDirectly(path, bytes))
            return WriteError {path, *reason};
        return std::nullopt;
    }
    sys::HiddenFile file;
    std::string reason;
    if (!file.Create(path, reason) || !file.Write(bytes, reason) || !file.Commit(reason))
        return WriteError {path, reason};
    return std::nullopt;
}
