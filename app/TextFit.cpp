/*
 * Measures through a callback and the form's components, and holds no state of its own.
 */
#include "TextFit.h"

#include "ui/Controls.h"

#include <algorithm>
#include <cmath>

int PercentToFit(int own, double room, const std::function<double(int percent)> &widthAt)
{
    const double width = widthAt(own);
    // A text that already fits, or that measures as nothing, keeps its own width.
    if (width <= room || width <= 0)
        return own;
    // The proportional guess: own 100, room 90 and width 120 give floor(75) = 75, and the loop
    // steps down from there. The loop never measures kNarrowestText itself; it returns that value
    // when nothing above it fits.
    int percent = std::clamp(int(std::floor(own * room / width)), kNarrowestText, own);
    for (; percent > kNarrowestText; --percent) {
        if (widthAt(percent) <= room)
            break;
    }
    return percent;
}

std::optional<int> NeighbourOnTheRight(const TForm &form, const TControl &control)
{
    const int left = control.Left();
    const int right = left + control.Width(); // the first column past it
    const int top = control.Top();
    const int bottom = top + control.Height();
    std::optional<int> nearest;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const auto *other = dynamic_cast<const TWinControl *>(form.Components(i));
        if (!other || other == &control)
            continue;
        // Rows overlap when their vertical spans intersect, and only a control that starts
        // strictly inside this one counts. TimeSIG21 covers 264..312, so TimeSIG22, which starts
        // at 312, is returned.
        const bool sameRow = other->Top() < bottom && other->Top() + other->Height() > top;
        if (sameRow && other->Left() > left && other->Left() < right
            && (!nearest || other->Left() < *nearest))
            nearest = other->Left();
    }
    return nearest;
}
