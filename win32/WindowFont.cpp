#include "WindowFont.h"

#include "ControlWindows.h"
#include "app/WindowFaces.h"
#include "system/windows/WideText.h"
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
    ReleaseDC(nullptr, dc);
}

TFormFont::~TFormFont()
{
    for (const auto &[percent, font] : FNarrowed)
        DeleteObject(font);
    if (FFont)
        DeleteObject(FFont);
}

LOGFONTW TFormFont::Description(int dpi, int width) const
{
    LOGFONTW font {};
    // A negative height is the character height in pixels; a positive one the cell height.
    font.lfHeight = Scaled(FForm.Font().Height, dpi);
    font.lfWidth = width;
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

// The labels must keep to their stored widths, scaled as the window is: where the face's letters
// are wider than the designed face's, its average width is narrowed at this dpi until every
// caption fits (widths are whole pixels, so a ratio found at another dpi would not do).
HFONT TFormFont::At(int dpi)
{
    if (FFont && dpi == FDpi)
        return FFont;
    for (const auto &[percent, narrowed] : FNarrowed)
        DeleteObject(narrowed);
    FNarrowed.clear();
    if (FFont)
        DeleteObject(FFont);

    std::vector<std::pair<std::wstring, int>> captions;
    for (int i = 0; i < FForm.ComponentCount(); ++i) {
        if (const auto *label = dynamic_cast<const TLabel *>(FForm.Components(i)))
            captions.emplace_back(ScreenText(*label), Scaled(label->Width(), dpi));
    }
    const HDC dc = GetDC(nullptr);
    LOGFONTW description = Description(dpi, 0);
    HFONT font = CreateFontIndirectW(&description);
    TEXTMETRICW metrics {};
    HGDIOBJ previous = SelectObject(dc, font);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    const int own = metrics.tmAveCharWidth;
    for (int width = own - 1; Overflow(dc, font, captions) > 1.0 && width * 100 >= own * kNarrowest;
         --width) {
        DeleteObject(font);
        description = Description(dpi, width);
        font = CreateFontIndirectW(&description);
    }
    previous = SelectObject(dc, font);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    FFont = font;
    FDpi = dpi;
    FAverageWidth = metrics.tmAveCharWidth;
    FWidth = description.lfWidth;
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
    LOGFONTW description = Description(dpi, std::max(1, FAverageWidth * percent / 100));
    const HFONT font = CreateFontIndirectW(&description);
    FNarrowed[percent] = font;
    return font;
}
