// The piano roll's picture drawn with GDI: the rows, bar lines and notes, the keys with their
// names, the ruler with its numbers, the lane's marks and the cursor, as the roll's model places
// them, into any device context (the window's memory bitmap, a test's). What is drawn in what
// colour comes from roll/RollPaint.h.
#pragma once

#include "roll/RollModel.h"

#include <string>

#include <windows.h>

struct RollPaintStyle
{
    HFONT Font = nullptr; // the ruler's numbers and the text over a track without notes
    HFONT KeyFont = nullptr; // the keys' names, at the model's KeyNameHeight
    COLORREF Background = 0; // around the parts
    COLORREF Highlight = 0; // a highlighted note's fill
    COLORREF Text = 0;
};

// Paints the whole viewport of `model` into `dc` at (0, 0). `emptyText` is written over a track
// without notes.
void PaintRoll(
    HDC dc, const TRollModel &model, const RollPaintStyle &style, const std::wstring &emptyText);
