// How every view fits a text into the room its control gives it: the face narrowed just enough,
// and a radio button's caption kept out of the control that its box reaches into.
#pragma once

#include "ui/Forms.h"

#include <functional>
#include <optional>

// The narrowest a face is drawn, in per cent of its own width.
inline constexpr int kNarrowestText = 50;

// The widest width, in per cent of the face's own, from `own` down to kNarrowestText, at which the
// text takes at most `room` pixels; `widthAt(percent)` measures it drawn at that width. Glyph
// advances are rounded per width, so from a first guess in proportion it steps down until the text
// really fits; kNarrowestText when it fits at none.
int PercentToFit(int own, double room, const std::function<double(int percent)> &widthAt);

// Where the window control to the right of `control` begins, in the design's pixels, when one
// begins inside it on the same row: a radio button's box may reach into its neighbour's (those of
// 10/16..16/16 do), and its caption stops there. None when nothing stands in its way.
std::optional<int> NeighbourOnTheRight(const TForm &form, const TControl &control);
