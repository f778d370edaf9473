/*
 * Turns the model's state into what its views paint: key and mark colours, note fill by velocity,
 * outlines, the rows in view with their names, and text sizes. Sizes are set in unscaled pixels
 * and multiplied by the device scale, which is read back from the keys' width.
 */
#include "RollPaint.h"

#include <algorithm>
#include <cmath>

bool IsBlackKey(int note)
{
    const int step = note % 12;
    return step == 1 || step == 3 || step == 6 || step == 8 || step == 10;
}

RollColour VelocityShade(int velocity)
{
    // Velocities below 1 or above 127 shade as 1 or 127; velocity 64 gives loud about 0.504 and,
    // the mix truncating, the fill {90, 129, 194}.
    const double loud = std::clamp(velocity, 1, 127) / 127.0;
    const auto mix = [loud](int soft, int full) { return int(soft + (full - soft) * loud); };
    return {mix(170, 12), mix(200, 60), mix(240, 150)};
}

RollColour MarkColour(seqfile::TimedKind kind)
{
    switch (kind) {
    case seqfile::TimedKind::ProgramChange:
        return {170, 60, 160};
    case seqfile::TimedKind::ControlChange:
        return {30, 130, 60};
    case seqfile::TimedKind::PitchBend:
        return {200, 110, 0};
    default:
        return {90, 90, 90}; // the after-touches
    }
}

bool NoteOutlined(const RollRect &rect)
{
    return rect.Width > 2 && rect.Height > 2;
}

namespace {

// The model's device scale, read back from the keys' width it gives at that scale.
double DeviceScale(const TRollModel &model)
{
    return double(model.Metrics().KeysWidth) / RollMetrics {}.KeysWidth;
}

} // namespace

std::vector<RollRow> ShownRows(const TRollModel &model)
{
    const RollRect area = model.NotesArea();
    const int top = model.ScrollY();
    const int rowHeight = model.Scale().RowHeight;
    // Every key is named where the rows are high enough for a name; else only the Cs.
    const bool everyName = rowHeight >= int(std::lround(11 * DeviceScale(model)));
    std::vector<RollRow> rows;
    // Checked before the division below.
    if (rowHeight <= 0)
        return rows;
    const int lastY = area.Bottom() - 1;
    // Begins with the row cut by the top edge: top 20 with rows of 8 starts at row 2, drawn 4
    // pixels above the area.
    for (int row = std::max(0, top / rowHeight); row < kRollNoteCount; ++row) {
        const int y = area.Y + row * rowHeight - top;
        if (y > lastY)
            break;
        const int note = kRollNoteCount - 1 - row;
        rows.push_back({y, note, IsBlackKey(note), note % 12 == 0, everyName || note % 12 == 0});
    }
    return rows;
}

int KeyNameHeight(const TRollModel &model)
{
    const double scale = DeviceScale(model);
    const int rowHeight = int(std::lround(model.Scale().RowHeight / scale));
    // Rows of 8 at scale 1 give names of 7 pixels; rows of 20 at scale 2 give 18.
    return int(std::lround(std::clamp(rowHeight - 1, 7, 11) * scale));
}

int RulerLabelWidth(int fourDigitsWidth)
{
    return fourDigitsWidth + 4;
}
