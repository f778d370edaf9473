// What the piano roll's picture is made of, for every view that paints it: the colours of the
// rows, keys, notes, ruler, lane and cursor, the rows in view with what each shows, the size of
// the keys' names and which keys carry one, and when a note gets its outline. A view turns these
// into its own painter's calls; both views draw the same picture from them.
#pragma once

#include "roll/RollModel.h"

#include <vector>

struct RollColour
{
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    bool operator==(const RollColour &) const = default;
};

namespace rollpaint {

inline constexpr RollColour kNotesBackground {250, 250, 250};
inline constexpr RollColour kBlackKeyRow {236, 236, 240};
inline constexpr RollColour kOctaveLine {205, 205, 210}; // under each C
inline constexpr RollColour kBarLine {150, 150, 160};
inline constexpr RollColour kOutline {20, 30, 70};
inline constexpr RollColour kHighlightedOutline {200, 30, 30};
inline constexpr RollColour kWhiteKey {255, 255, 255};
inline constexpr RollColour kBlackKey {40, 40, 40};
inline constexpr RollColour kKeyLine {180, 180, 180};
inline constexpr RollColour kWhiteKeyName {0, 0, 0};
inline constexpr RollColour kBlackKeyName {255, 255, 255};
inline constexpr RollColour kKeysEdge {120, 120, 120};
inline constexpr RollColour kRulerBackground {228, 228, 232};
inline constexpr RollColour kRulerText {90, 90, 100};
inline constexpr RollColour kLaneBackground {238, 238, 230};
inline constexpr RollColour kLaneLine {160, 160, 150};
inline constexpr RollColour kCursor {220, 40, 30};

inline constexpr int kKeyNameIndent = 3; // between a key's left edge and its name
inline constexpr int kRulerNumberIndent = 2; // between a bar line and its number
inline constexpr int kMarkInset = 4; // between the lane's edges and a mark
inline constexpr int kCursorWidth = 2;

} // namespace rollpaint

bool IsBlackKey(int note);

// A note's fill: light for soft notes, deep for loud ones.
RollColour VelocityShade(int velocity);
// A lane mark's colour by the kind of its event.
RollColour MarkColour(seqfile::TimedKind kind);
// A note is outlined where it is wider and higher than two pixels.
bool NoteOutlined(const RollRect &rect);

// A row of the notes area and the keys, as it stands in the viewport now.
struct RollRow
{
    int Y = 0; // its top
    int Note = 0;
    bool BlackKey = false;
    bool OctaveLine = false; // a line across its bottom pixel: the row of a C
    bool Named = false; // the key carries its name
};

// The rows that reach into the notes area, top to bottom.
std::vector<RollRow> ShownRows(const TRollModel &model);

// The keys' names' height in pixels, at the model's scale and row height.
int KeyNameHeight(const TRollModel &model);
// Where a ruler number is written: room for four digits after the bar line and a little more.
int RulerLabelWidth(int fourDigitsWidth);
