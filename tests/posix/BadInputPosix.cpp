// The bad-input rows of Linux: permissions, a FIFO, devices, links and a name that is not UTF-8.
// This file holds POSIX code only.
#include "BadInputFiles.h"

#include <sys/stat.h>
#include <unistd.h>

namespace BadInput {

// Each row pairs a maker, run with a fresh TempDir and returning the path to choose, with the
// message the load must give. Refused rows expect the system's error text. Loaded rows expect an
// empty message, the song name and the listing.
std::vector<Case> SystemCases()
{
    // These are the wordings strerror gives for ENOENT and EISDIR-free non-regular files alike are
    // not used here; only these two texts and "Permission denied" are compared.
    const std::string kNoEntry = "No such file or directory";
    const std::string kNotRegular = "Not a regular file";
    std::vector<Case> cases;

    // Refused.
    cases.push_back({"NoReadPermission",
        [](const TempDir &dir) {
            const std::string path = dir.Write("secret.seq", ShortTimeFile());
            // Mode 0 clears every permission bit, so only a process running as root can still open
            // the file.
            Require(chmod(path.c_str(), 0) == 0, "chmod");
            // Others may enter the folder, so that only the file itself is refused.
            Require(chmod(dir.Path().c_str(), 0755) == 0, "chmod");
            return Chosen {path};
        },
        "Permission denied", {}, {}, true});
    cases.push_back({"FifoWithoutWriter",
        [](const TempDir &dir) {
            const std::string path = (dir.Path() / "fifo").string();
            // No process ever opens this FIFO for writing, so it never delivers bytes; the row
            // expects it refused before any read, as a non-regular file.
            Require(mkfifo(path.c_str(), 0600) == 0, "mkfifo");
            return Chosen {path};
        },
        kNotRegular});
    // Character devices: /dev/zero never ends and /dev/null is empty, and both are refused by
    // their file type alone.
    cases.push_back({"DevZero", [](const TempDir &) { return Chosen {"/dev/zero"}; }, kNotRegular});
    cases.push_back({"DevNull", [](const TempDir &) { return Chosen {"/dev/null"}; }, kNotRegular});
    cases.push_back({"DanglingSymbolicLink",
        [](const TempDir &dir) {
            const std::string path = (dir.Path() / "dangling.seq").string();
            // The target is relative, so it resolves against the link's own folder; nowhere.seq is
            // never written, so following the link gives ENOENT.
            Require(symlink("nowhere.seq", path.c_str()) == 0, "symlink");
            return Chosen {path};
        },
        kNoEntry});

    // Loaded.
    cases.push_back({"NameNotValidUtf8",
        [](const TempDir &dir) { return Written(dir, "name-\xFF\xFE\x80.seq", ShortTimeFile()); },
        "", "TESTSONG", ShortTimeListing()});
    // The link passes the target's Head in its Chosen, so the row expects the target's song.
    cases.push_back({"SymbolicLink",
        [](const TempDir &dir) {
            const Chosen target = Written(dir, "target.seq", ShortTimeFile());
            const std::string path = (dir.Path() / "link.seq").string();
            // Relative target again: the link reaches target.seq in the same folder wherever that
            // folder is.
            Require(symlink("target.seq", path.c_str()) == 0, "symlink");
            return Chosen {path, target.Head};
        },
        "", "TESTSONG", ShortTimeListing()});
    return cases;
}

} // namespace BadInput
