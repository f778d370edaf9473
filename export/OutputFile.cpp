/*
 * Resolves the output name through its links, refuses the input file and folders, then writes
 * either through a hidden file in the target's folder that Commit renames into place, or straight
 * to standard output or to a name already holding a device or FIFO. WriteFileInPlace does this
 * with all the bytes at once; OutputStream does it in pieces and must be called as Open, then any
 * Writes and Rewrites, then Finish, each step returning the first error it met.
 */
#include "OutputFile.h"

#include "system/FileWrite.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

std::optional<WriteError> WriteToStandardOutput(std::span<const std::uint8_t> bytes)
{
    if (std::optional<std::string> reason = sys::WriteStandardOutput(bytes))
        return WriteError {"-", *reason};
    return std::nullopt;
}

namespace {

// What the name holds, or why it cannot be written.
std::optional<WriteError> Refusal(const sys::Target &target, const std::string &path)
{
    // Errors carry the path as given, not the name its links lead to, so messages match what the
    // user typed.
    if (target.IsInput)
        return WriteError {path, "Is the input file"};
    if (target.Kind == sys::Holds::Folder)
        return WriteError {path, "Is a directory"};
    return std::nullopt;
}

std::string SystemWords()
{
    // Reads errno, so it must be called straight after the failing C call, before anything else
    // can change errno.
    return std::strerror(errno);
}

} // namespace

std::optional<WriteError> WriteFileInPlace(
    const std::string &path, const std::string &input, std::span<const std::uint8_t> bytes)
{
    // Through a link, the file it leads to is written; the link stays.
    const std::string name = sys::FinalName(path);
    const sys::Target target = sys::LookAt(name, input);
    if (std::optional<WriteError> refused = Refusal(target, path))
        return refused;
    if (target.Kind == sys::Holds::Other) {
        if (std::optional<std::string> reason = sys::WriteDirectly(name, bytes))
            return WriteError {path, *reason};
        return std::nullopt;
    }
    sys::HiddenFile file;
    std::string reason;
    // The steps run in order and stop at the first failure, whose words are left in reason.
    if (!file.Create(name, reason) || !file.Write(bytes, reason) || !file.Commit(reason))
        return WriteError {path, reason};
    return std::nullopt;
}

OutputStream::~OutputStream()
{
    if (FSpool)
        std::fclose(FSpool);
}

std::optional<WriteError> OutputStream::Failed(const std::string &reason) const
{
    return WriteError {FPath, reason};
}

std::optional<WriteError> OutputStream::Open(const std::string &path, const std::string &input)
{
    // FPath is set first so that Failed names the path even when Open fails; for "-" FName stays
    // empty and no target is looked at.
    FPath = path;
    sys::Target target;
    if (path != "-") {
        FName = sys::FinalName(path);
        target = sys::LookAt(FName, input);
        if (std::optional<WriteError> refused = Refusal(target, path))
            return refused;
    }
    if (path == "-" || target.Kind == sys::Holds::Other) {
        // The system's temporary folder, removed by the system once closed, however the program
        // ends.
        FSpool = std::tmpfile();
        if (!FSpool)
            return Failed("Cannot make a temporary file: " + SystemWords());
        return std::nullopt;
    }
    std::string reason;
    if (!FFile.Create(FName, reason))
        return Failed(reason);
    return std::nullopt;
}

std::optional<WriteError> OutputStream::Write(std::span<const std::uint8_t> bytes)
{
    std::string reason;
    if (FSpool) {
        // A short write counts as a failure.
        if (std::fwrite(bytes.data(), 1, bytes.size(), FSpool) != bytes.size())
            return Failed("Cannot write a temporary file: " + SystemWords());
    } else if (!FFile.Write(bytes, reason)) {
        return Failed(reason);
    }
    return std::nullopt;
}

std::optional<WriteError> OutputStream::Rewrite(
    std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    std::string reason;
    if (FSpool) {
        // The end kept as a position, which is not bound to a long's range.
        std::fpos_t end {};
        // fseek takes a long, so an offset beyond its range is refused; the end position is saved
        // before the seek and restored after the write, so the next Write appends instead of
        // landing inside the rewritten bytes.
        if (offset > std::uint64_t(std::numeric_limits<long>::max())
            || std::fgetpos(FSpool, &end) != 0 || std::fseek(FSpool, long(offset), SEEK_SET) != 0
            || std::fwrite(bytes.data(), 1, bytes.size(), FSpool) != bytes.size()
            || std::fsetpos(FSpool, &end) != 0)
            return Failed("Cannot write a temporary file: " + SystemWords());
    } else if (!FFile.WriteAt(offset, bytes, reason)) {
        return Failed(reason);
    }
    return std::nullopt;
}

std::optional<WriteError> OutputStream::Finish()
{
    std::string reason;
    if (!FSpool) {
        // For a hidden file, Commit is what gives the bytes their name.
        if (!FFile.Commit(reason))
            return Failed(reason);
        return std::nullopt;
    }
    // The spool is flushed and rewound so that the copy below reads it from its first byte.
    if (std::fflush(FSpool) != 0 || std::fseek(FSpool, 0, SEEK_SET) != 0)
        return Failed("Cannot read a temporary file: " + SystemWords());
    sys::DirectFile target;
    if (FPath != "-" && !target.Open(FName, reason))
        return Failed(reason);
    std::array<std::uint8_t, 1 << 16> piece {};
    for (;;) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), FSpool);
        // fread returns 0 both at the end and on an error; ferror after the loop tells the two
        // apart.
        if (got == 0)
            break;
        const std::span<const std::uint8_t> bytes(piece.data(), got);
        if (FPath == "-") {
            if (std::optional<std::string> failed = sys::WriteStandardOutput(bytes))
                return Failed(*failed);
        } else if (!target.Write(bytes, reason)) {
            return Failed(reason);
        }
    }
    if (std::ferror(FSpool))
        return Failed("Cannot read a temporary file: " + SystemWords());
    // A failure on closing the target is reported too.
    if (FPath != "-" && !target.Close(reason))
        return Failed(reason);
    return std::nullopt;
}
