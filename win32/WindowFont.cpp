#include "WindowFont.h"

#include "ControlWindows.h"
#include "app/WindowFaces.h"
#include "format/windows/WideText.h"
#include "ui/StdCtrls.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kNarrowest = 50; // per cent of the face's own width

int CALLBACK FaceFound(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

bool HaveFace(HDC dc, const std::wstring &face)
{
    LOGFONTW wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The widest caption's share of its label's room: above 1 when a caption does not fit.
double Overflow(HDC dc, HFONT font, const std::vector<std::pair<std::wstring, int>> &captions)
{
    const HGDIOBJ previous = SelectObject(dc, font);
    double overflow = 0;
    for (const auto &[caption, room] : captions) {
        SIZE size {};
        GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &size);
        overflow = std::max(overflow, double(size.cx) / room);
    }
    SelectObject(dc, previous);
    return overflow;
}

} // namespace

TFormFont::TFormFont(const TForm &form)
    : FForm(form)
{
    const HDC dc = GetDC(nullptr);
    const std::vector<std::string> faces = FontFaces(form);
    FFace = winapi::Wide(faces.front());
    for (const std::string &face : faces) {
        if (HaveFace(dc, winapi::Wide(face))) {
            FFace = winapi::Wide(face);
            break;
        }
    }

    // The labels must keep to their stored widths, measured at the design's 96 dpi.
    std::vector<std::pair<std::wstring, int>> captions;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        if (const auto *label = dynamic_cast<const TLabel *>(form.Components(i)))
            captions.emplace_back(ScreenText(*label), label->Width());
    }
    LOGFONTW designed = Description(USER_DEFAULT_SCREEN_DPI);
    HFONT font = CreateFontIndirectW(&designed);
    const double overflow = Overflow(dc, font, captions);
    if (overflow > 1.0) {
        TEXTMETRICW metrics {};
        const HGDIOBJ previous = SelectObject(dc, font);
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        const int own = metrics.tmAveCharWidth;
        for (int percent = int(100 / overflow); percent >= kNarrowest; --percent) {
            FWidth = std::max(1, own * percent / 100);
            DeleteObject(font);
            designed = Description(USER_DEFAULT_SCREEN_DPI);
            font = CreateFontIndirectW(&designed);
            if (Overflow(dc, font, captions) <= 1.0)
                break;
        }
    }
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
}

TFormFont::~TFormFont()
{
    for (const auto &[percent, font] : FNarrowed)
        DeleteObject(font);
    if (FFont)
        DeleteObject(FFont);
}

LOGFONTW TFormFont::Description(int dpi) const
{
    LOGFONTW font {};
    // A negative height is the character height in pixels; a positive one the cell height.
    const int height = FForm.Font().Height;
    font.lfHeight = Scaled(height, dpi);
    font.lfWidth = Scaled(FWidth, dpi);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet
        = FForm.Font().Charset == "SHIFTJIS_CHARSET" ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpynW(font.lfFaceName, FFace.c_str(), LF_FACESIZE);
    return font;
}

HFONT TFormFont::At(int dpi)
{
    if (FFont && dpi == FDpi)
        return FFont;
    const LOGFONTW description = Description(dpi);
    const HFONT font = CreateFontIndirectW(&description);
    for (const auto &[percent, narrowed] : FNarrowed)
        DeleteObject(narrowed);
    FNarrowed.clear();
    if (FFont)
        DeleteObject(FFont);
    FFont = font;
    FDpi = dpi;
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, FFont);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    FAverageWidth = metrics.tmAveCharWidth;
    return FFont;
}

HFONT TFormFont::Narrowed(int dpi, int percent)
{
    const HFONT own = At(dpi);
    percent = std::clamp(percent, kNarrowest, 100);
    if (percent == 100)
        return own;
    if (const auto found = FNarrowed.find(percent); found != FNarrowed.end())
        return found->second;
    LOGFONTW description = Description(dpi);
    description.lfWidth = std::max(1, FAverageWidth * percent / 100);
    const HFONT font = CreateFontIndirectW(&description);
    FNarrowed[percent] = font;
    return font;
}
