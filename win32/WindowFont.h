// The font of a form on screen: the designed face where Windows has it, else its substitutes,
// else whatever face the system gives the designed name and its character set. A face whose
// letters are wider than the designed face's is narrowed until every label's caption takes no more
// than the width the form gave that label.
#pragma once

#include "ui/Forms.h"

#include <map>
#include <string>

#include <windows.h>

class TFormFont
{
public:
    explicit TFormFont(const TForm &form);
    ~TFormFont();
    TFormFont(const TFormFont &) = delete;
    TFormFont &operator=(const TFormFont &) = delete;

    // The font for a screen of `dpi` dots per inch; made anew when the dpi changes.
    HFONT At(int dpi);
    // The same narrowed to `percent` of its width (50..99), for a caption that does not fit its
    // control; kept until the dpi changes.
    HFONT Narrowed(int dpi, int percent);
    const std::wstring &Face() const { return FFace; }

private:
    LOGFONTW Description(int dpi, int width) const;

    const TForm &FForm;
    std::wstring FFace;
    int FWidth = 0; // the font's average character width as asked for; 0: the face's own
    int FDpi = 0;
    HFONT FFont = nullptr;
    std::map<int, HFONT> FNarrowed; // by per cent, at FDpi
    int FAverageWidth = 0; // of FFont
};
