/*
 * Places the parts of the roll's window from the window's size. Export and the transport go from
 * the left of the top row and the zoom buttons from its right; the footer and the status line
 * stack up from the bottom, and the roll takes the height left between them. Margins and spacing
 * are scaled to the device and rounded to whole pixels. A part is followed by a spacing only when
 * it has a size, so a part of height 0 leaves no gap.
 */
#include "RollFrame.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest pixel and may give 0: a 6-pixel margin at scale 1.25 is 7.5, which becomes
// 8.
int Scaled(int pixels, double deviceScale)
{
    return int(std::lround(pixels * deviceScale));
}

} // namespace

int RollFooterWidth(int width, double deviceScale)
{
    // This is the same inner width that PlaceRollFrame gives the roll and the footer, and it is
    // never below 0 when the window is narrower than its two margins.
    return std::max(0, width - 2 * Scaled(kRollFrameMargin, deviceScale));
}

RollFramePlaces PlaceRollFrame(int width, int height, const RollFrameSizes &sizes)
{
    const double scale = sizes.DeviceScale;
    const int margin = Scaled(kRollFrameMargin, scale);
    const int bottomMargin = Scaled(kRollFrameBottomMargin, scale);
    const int spacing = Scaled(kRollFrameSpacing, scale);
    const int inner = std::max(0, width - 2 * margin);
    RollFramePlaces places;

    const int top = margin;
    int left = margin;
    places.Export = {left, top, sizes.ExportWidth, sizes.ButtonHeight};
    left += sizes.ExportWidth + Scaled(kRollFrameTransportGap, scale);
    places.Transport = {left, top, sizes.TransportWidth, sizes.ButtonHeight};
    int right = width - margin;
    places.ZoomIn = {right - sizes.ZoomInWidth, top, sizes.ZoomInWidth, sizes.ButtonHeight};
    // Zoom out closes up against zoom in's left edge: at width 900 and scale 1 with a 30-pixel
    // zoom in, zoom in stands at 864 and zoom out ends at 858.
    right = places.ZoomIn.X - (sizes.ZoomInWidth > 0 ? spacing : 0);
    places.ZoomOut = {right - sizes.ZoomOutWidth, top, sizes.ZoomOutWidth, sizes.ButtonHeight};

    int bottom = height - bottomMargin;
    places.Footer = {margin, bottom - sizes.FooterHeight, inner, sizes.FooterHeight};
    bottom = places.Footer.Y - (sizes.FooterHeight > 0 ? spacing : 0);
    places.Status = {margin, bottom - sizes.StatusHeight, inner, sizes.StatusHeight};
    bottom = places.Status.Y - (sizes.StatusHeight > 0 ? spacing : 0);
    // The roll's height is clamped at 0 when the parts below would reach over the top row.
    const int rollTop = top + sizes.ButtonHeight + (sizes.ButtonHeight > 0 ? spacing : 0);
    places.Roll = {margin, rollTop, inner, std::max(0, bottom - rollTop)};
    return places;
}
