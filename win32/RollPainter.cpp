/*
 * Draws the viewport in layers: the background, then the notes area with its rows, bar lines and
 * notes, then the keys column, the ruler, the lane below the notes, and the cursor. Each part sets
 * its own clip with TClip, so its fills stay inside its rectangle. The model gives every position;
 * roll/RollPaint.h gives the colours and the base sizes that the scaled insets divide by. A part
 * that selects a font selects the previous one back before it returns.
 */
#include "RollPainter.h"

#include "roll/RollPaint.h"

#include <string>

#include <windows.h>

namespace {

COLORREF Colour(const RollColour &colour)
{
    return RGB(colour.Red, colour.Green, colour.Blue);
}

// Zero or negative sizes draw nothing. The stock DC brush takes the colour, so no brush is created
// or deleted.
void Fill(HDC dc, int x, int y, int width, int height, COLORREF colour)
{
    if (width <= 0 || height <= 0)
        return;
    SetDCBrushColor(dc, colour);
    const RECT rect {x, y, x + width, y + height};
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Fill(HDC dc, const RollRect &rect, COLORREF colour)
{
    Fill(dc, rect.X, rect.Y, rect.Width, rect.Height, colour);
}

// A one-pixel frame on the rectangle's own edge pixels.
void Outline(HDC dc, const RollRect &rect, COLORREF colour)
{
    SetDCBrushColor(dc, colour);
    const RECT frame {rect.X, rect.Y, rect.Right(), rect.Bottom()};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Drawing limited to a part of the viewport until it goes.
class TClip
{
public:
    // SaveDC records the clip region, so RestoreDC in the destructor removes the intersection.
    // Copying is deleted, so each saved state is restored exactly once.
    TClip(HDC dc, const RollRect &rect)
        : FDc(dc)
        , FSaved(SaveDC(dc))
    {
        IntersectClipRect(dc, rect.X, rect.Y, rect.Right(), rect.Bottom());
    }
    ~TClip() { RestoreDC(FDc, FSaved); }
    TClip(const TClip &) = delete;
    TClip &operator=(const TClip &) = delete;

private:
    HDC FDc;
    int FSaved;
};

void Write(HDC dc, const std::wstring &text, RECT room, UINT format, COLORREF colour)
{
    SetTextColor(dc, colour);
    // DT_VCENTER only takes effect with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand as a plain
    // character.
    DrawTextW(dc, text.c_str(), int(text.size()), &room, format | DT_NOPREFIX | DT_SINGLELINE);
}

// Rows go down first, then bar lines over them, then notes over both. A highlighted note takes the
// system highlight colour instead of its velocity shade, and its outline colour changes with it.
void PaintNotes(HDC dc, const TRollModel &model, const RollPaintStyle &style)
{
    const RollRect area = model.NotesArea();
    const int rowHeight = model.Scale().RowHeight;
    TClip clip(dc, area);
    Fill(dc, area, Colour(rollpaint::kNotesBackground));
    for (const RollRow &row : ShownRows(model)) {
        if (row.BlackKey)
            Fill(dc, area.X, row.Y, area.Width, rowHeight, Colour(rollpaint::kBlackKeyRow));
        if (row.OctaveLine)
            Fill(dc, area.X, row.Y + rowHeight - 1, area.Width, 1, Colour(rollpaint::kOctaveLine));
    }
    for (const int x : model.BarLines())
        Fill(dc, x, area.Y, 1, area.Height, Colour(rollpaint::kBarLine));
    for (const RollShownNote &note : model.ShownNotes()) {
        const bool lit = model.Highlighted(note.Line);
        Fill(dc, note.Rect, lit ? style.Highlight : Colour(VelocityShade(note.Velocity)));
        if (NoteOutlined(note.Rect))
            Outline(
                dc, note.Rect, Colour(lit ? rollpaint::kHighlightedOutline : rollpaint::kOutline));
    }
}

void PaintKeys(HDC dc, const TRollModel &model, const RollPaintStyle &style)
{
    const RollRect area = model.NotesArea();
    const int rowHeight = model.Scale().RowHeight;
    const int keysWidth = model.Metrics().KeysWidth;
    // The keys column is clipped to the notes area's height, so keys scroll with the rows and
    // never cover the ruler or the lane.
    TClip clip(dc, {0, area.Y, keysWidth, area.Height});
    const HGDIOBJ font = SelectObject(dc, style.KeyFont);
    for (const RollRow &row : ShownRows(model)) {
        // Fills stop one pixel short of keysWidth, leaving that column for the edge line drawn
        // after the loop.
        Fill(dc, 0, row.Y, keysWidth - 1, rowHeight,
            Colour(row.BlackKey ? rollpaint::kBlackKey : rollpaint::kWhiteKey));
        Fill(dc, 0, row.Y + rowHeight - 1, keysWidth - 1, 1, Colour(rollpaint::kKeyLine));
        if (row.Named) {
            const std::string name = NoteName(row.Note);
            // The indent scales with the keys width against the default metrics' width; with keys
            // twice the default width, the indent doubles. Multiplying before dividing keeps
            // integer precision.
            const RECT room {rollpaint::kKeyNameIndent * keysWidth / RollMetrics {}.KeysWidth,
                row.Y, keysWidth - 1, row.Y + rowHeight};
            Write(dc, std::wstring(name.begin(), name.end()), room, DT_LEFT | DT_VCENTER,
                Colour(row.BlackKey ? rollpaint::kBlackKeyName : rollpaint::kWhiteKeyName));
        }
    }
    Fill(dc, keysWidth - 1, area.Y, 1, area.Height, Colour(rollpaint::kKeysEdge));
    SelectObject(dc, font);
}

void PaintRuler(HDC dc, const TRollModel &model, const RollPaintStyle &style)
{
    const RollRect area = model.NotesArea();
    const int height = model.Metrics().RulerHeight;
    const RollRect ruler {area.X, 0, area.Width, height};
    TClip clip(dc, ruler);
    Fill(dc, ruler, Colour(rollpaint::kRulerBackground));
    const HGDIOBJ font = SelectObject(dc, style.Font);
    SIZE digits {};
    // The width of four zeros in the ruler font becomes the label width. It sizes each label's box
    // and is passed to RulerLabels.
    GetTextExtentPoint32W(dc, L"0000", 4, &digits);
    const int labelWidth = RulerLabelWidth(digits.cx);
    const int indent = rollpaint::kRulerNumberIndent * height / RollMetrics {}.RulerHeight;
    const COLORREF colour = Colour(rollpaint::kRulerText);
    for (const RollRulerLabel &label : model.RulerLabels(labelWidth)) {
        // Each tick runs from the ruler's middle to its bottom. Taking height - height / 2 covers
        // odd heights: with height 25 the tick starts at 12 and is 13 long.
        Fill(dc, label.X, height / 2, 1, height - height / 2, colour);
        if (label.Labelled) {
            const RECT room {label.X + indent, 0, label.X + indent + labelWidth, height};
            Write(dc, std::to_wstring(label.Number), room, DT_LEFT | DT_VCENTER, colour);
        }
    }
    Fill(dc, ruler.X, height - 1, ruler.Width, 1, colour);
    SelectObject(dc, font);
}

void PaintLane(HDC dc, const TRollModel &model)
{
    const RollRect area = model.NotesArea();
    const RollRect lane {area.X, area.Bottom(), area.Width, model.Metrics().LaneHeight};
    TClip clip(dc, lane);
    Fill(dc, lane, Colour(rollpaint::kLaneBackground));
    Fill(dc, lane.X, lane.Y, lane.Width, 1, Colour(rollpaint::kLaneLine));
    // Both the inset and the mark width scale with the current metrics against the defaults, like
    // the keys' indent.
    const int inset = rollpaint::kMarkInset * lane.Height / RollMetrics {}.LaneHeight;
    const int markWidth = 3 * model.Metrics().KeysWidth / RollMetrics {}.KeysWidth;
    for (const RollLaneMark &mark : model.LaneMarks())
        Fill(dc, mark.X - markWidth / 2, lane.Y + inset, markWidth, lane.Height - 2 * inset,
            Colour(MarkColour(mark.Kind)));
}

void PaintCursor(HDC dc, const TRollModel &model)
{
    // Without a cursor tick, nothing is drawn.
    const std::optional<int> x = model.CursorX();
    if (!x)
        return;
    const int width
        = rollpaint::kCursorWidth * model.Metrics().KeysWidth / RollMetrics {}.KeysWidth;
    const RollRect area = model.NotesArea();
    // Not clipped: the strip runs from the top through the ruler and the notes area to the lane's
    // bottom, centred on x.
    Fill(dc, *x - width / 2, 0, width, area.Bottom() + model.Metrics().LaneHeight,
        Colour(rollpaint::kCursor));
}

} // namespace

void PaintRoll(
    HDC dc, const TRollModel &model, const RollPaintStyle &style, const std::wstring &emptyText)
{
    // Transparent mode keeps the fills behind the ruler numbers, key names and empty-track text.
    SetBkMode(dc, TRANSPARENT);
    Fill(dc, 0, 0, model.ViewportWidth(), model.ViewportHeight(), style.Background);
    PaintNotes(dc, model, style);
    PaintKeys(dc, model, style);
    PaintRuler(dc, model, style);
    PaintLane(dc, model);
    PaintCursor(dc, model);
    // The empty-track text is written last, centred over the notes area.
    if (model.Layout().Notes.empty()) {
        const RollRect area = model.NotesArea();
        const HGDIOBJ font = SelectObject(dc, style.Font);
        Write(dc, emptyText, {area.X, area.Y, area.Right(), area.Bottom()}, DT_CENTER | DT_VCENTER,
            style.Text);
        SelectObject(dc, font);
    }
}
