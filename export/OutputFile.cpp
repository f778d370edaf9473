#include "OutputFile.h"

#include "FileWrite.h"

std::optional<WriteError> WriteToStandardOutput(std::span<const std::uint8_t> bytes)
{
    if (std::optional<std::string> reason = filewrite::WriteStandardOutput(bytes))
        return WriteError {"-", *reason};
    return std::nullopt;
}

std::optional<WriteError> WriteFileInPlace(
    const std::string &path, const std::string &input, std::span<const std::uint8_t> bytes)
{
    const filewrite::Target target = filewrite::LookAt(path, input);
    if (target.IsInput)
        return WriteError {path, "Is the input file"};
    if (target.Kind == filewrite::Holds::Folder)
        return WriteError {path, "Is a directory"};
    if (target.Kind == filewrite::Holds::Other) {
        if (std::optional<std::string> reason = filewrite::WriteDirectly(path, bytes))
            return WriteError {path, *reason};
        return std::nullopt;
    }
    filewrite::HiddenFile file;
    std::string reason;
    if (!file.Create(path, reason) || !file.Write(bytes, reason) || !file.Commit(reason))
        return WriteError {path, reason};
    return std::nullopt;
}
