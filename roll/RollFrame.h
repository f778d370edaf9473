// Where the parts of the piano roll's window stand, for a view that places them itself: a row of
// tools on top (Export MIDI…, the transport's place, the zoom buttons at the right end), the roll
// under it taking what is left, a status line (shown only when it has something to say) and the
// footer at the bottom. Sizes are in the view's pixels at a device scale; a part given no width
// or height takes no room and its neighbours close up.
#pragma once

#include "roll/RollGeometry.h"

struct RollFrameSizes
{
    double DeviceScale = 1.0;
    int ButtonHeight = 0;
    int ExportWidth = 0;
    int TransportWidth = 0; // Play, Solo, Sounds… and the position, where the view plays
    int ZoomOutWidth = 0;
    int ZoomInWidth = 0;
    int StatusHeight = 0;
    int FooterHeight = 0;
};

struct RollFramePlaces
{
    RollRect Export;
    RollRect Transport;
    RollRect ZoomOut;
    RollRect ZoomIn;
    RollRect Roll;
    RollRect Status;
    RollRect Footer;
};

// The window's inside when it opens, in pixels at scale 1.
inline constexpr int kRollWindowWidth = 900;
inline constexpr int kRollWindowHeight = 520;

// The margins, in pixels at scale 1: around the window's parts, and between them.
inline constexpr int kRollFrameMargin = 6;
inline constexpr int kRollFrameBottomMargin = 4;
inline constexpr int kRollFrameSpacing = 6;
inline constexpr int kRollFrameTransportGap = 12; // between Export MIDI… and the transport

RollFramePlaces PlaceRollFrame(int width, int height, const RollFrameSizes &sizes);
// The width the footer's text is wrapped to in a window `width` wide.
int RollFooterWidth(int width, double deviceScale);
