/*
 * Gives each event kind a fixed name for tests, messages and tools.
 */
#include "EventKinds.h"

namespace seqfile {

std::string_view KindName(EventKind kind)
{
    switch (kind) {
    case EventKind::TrackStart:
        return "TrackStart";
    case EventKind::TrackEnd:
        return "TrackEnd";
    case EventKind::Measure:
        return "Measure";
    case EventKind::Skip:
        return "Skip";
    case EventKind::ShortTime:
        return "ShortTime";
    case EventKind::LongTime:
        return "LongTime";
    case EventKind::ShortNote:
        return "ShortNote";
    case EventKind::ShortNote40:
        return "ShortNote40";
    case EventKind::LongNote:
        return "LongNote";
    case EventKind::LongNote40:
        return "LongNote40";
    case EventKind::PolyAfterTouch:
        return "PolyAfterTouch";
    case EventKind::ControlChange:
        return "ControlChange";
    case EventKind::ProgramChange:
        return "ProgramChange";
    case EventKind::ChannelAfterTouch:
        return "ChannelAfterTouch";
    case EventKind::WideControlChange:
        return "WideControlChange";
    }
    // Reached only for a value outside the named kinds, such as one cast from a byte; the switch
    // covers all fifteen enumerators.
    return "?";
}

} // namespace seqfile
