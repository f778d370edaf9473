/*
 * Turns a sound error or the transport's status into the status line's words; a Failed status
 * reuses the error's wording, so a failure reads the same in every view.
 */
#include "TransportTexts.h"

#include "system/Executable.h"

std::string PlayErrorMessage(const PlayError &error)
{
    switch (error.Kind) {
    case PlayError::TKind::NoSoundSet:
        return std::string(kNoSoundSetText) + "Sounds\u2026";
    case PlayError::TKind::SoundSet:
        return "The sound set " + error.Name + " does not load: " + error.Reason;
    case PlayError::TKind::NoOutput:
        return "No sound output: " + error.Reason;
    case PlayError::TKind::Refused:
        return "The song does not play: " + error.Reason;
    case PlayError::TKind::NoSound:
        return kNoSoundText + error.Reason;
    // TooLong leaves the switch and is told as the error's name, a colon and its reason.
    case PlayError::TKind::TooLong:
        break;
    }
    return error.Name + ": " + error.Reason;
}

std::string TransportStatusMessage(const TransportStatus &status)
{
    switch (status.Kind) {
    case TransportStatus::TKind::None:
        break;
    case TransportStatus::TKind::Loading:
        return "Loading sounds\u2026";
    case TransportStatus::TKind::Failed:
        // A Failed status that carries no error leaves the line empty.
        return status.Error ? PlayErrorMessage(*status.Error) : std::string();
    case TransportStatus::TKind::Chosen: {
        // The file's own name, without its folder.
        const std::size_t slash = status.SoundSet.find_last_of(sys::FolderSeparators());
        // For example, a set chosen as a folder path ending in FluidR3.sf2 shows as "Sounds:
        // FluidR3.sf2"; a name without any separator shows whole.
        return "Sounds: "
            + (slash == std::string::npos ? status.SoundSet : status.SoundSet.substr(slash + 1));
    }
    }
    // Reached only by None: the status line is then empty.
    return {};
}
