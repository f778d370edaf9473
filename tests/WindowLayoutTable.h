// The window's 78 components as its layout tables give them, for the tests of each view: class,
// place, size, caption, tab order.
#pragma once

namespace WindowLayout {

// A Dialog row, here OpenDialog, has zero place and size and is outside the tab order.
enum class Kind { Label, Edit, Button, Radio, Frame, List, Dialog };

// Rows are aggregate-initialized positionally, so each row's values must follow the field order
// below.
struct ComponentRow
{
    // Captions sometimes repeat other rows' names: the label named label shows TimeSIG, which is
    // also an edit's name. Finding a component must therefore search this field, not the caption.
    const char *name;
    Kind kind;
    // Each radio's left and top lie inside its frame's rectangle measured in the same numbers. For
    // example, Trk1Sel at 112,224 lies within TrackSelect's 104..185 by 208..361.
    int left, top, width, height;
    // Empty for every edit, the list and the dialog in this table. Label1's and FileOpen's
    // captions hold characters beyond ASCII, so their byte length exceeds their character count.
    const char *caption; // UTF-8; an edit's initial text
    // Edits, the button, radios, frames and the list take 0 to 58, each number once. Labels and
    // the dialog take -1. The two frames hold the last numbers, 57 and 58, after the radios inside
    // them.
    int tabOrder; // -1: not in the tab order
    // True only for SeqType.
    bool readOnly;
};

using enum Kind;

// In creation order. Labels: the width stored for the caption in the designed font.
inline const ComponentRow kComponents[] = {
    {"Label1", Label, 8, 32, 36, 12, "識別子", -1, false},
    {"Label2", Label, 136, 24, 64, 12, "With Setup ?", -1, false},
    {"Label3", Label, 224, 24, 34, 12, "Tempo", -1, false},
    {"label", Label, 320, 24, 43, 12, "TimeSIG", -1, false},
    {"SongName", Label, 7, 54, 54, 12, "SongName", -1, false},
    {"Label4", Label, 7, 83, 58, 12, "Track1 Tch", -1, false},
    {"Label5", Label, 8, 107, 58, 12, "Track2 Tch", -1, false},
    {"Label6", Label, 7, 133, 58, 12, "Track3 Tch", -1, false},
    {"Label7", Label, 7, 155, 58, 12, "Track4 Tch", -1, false},
    {"Label8", Label, 7, 179, 58, 12, "Track5 Tch", -1, false},
    {"Label9", Label, 8, 203, 58, 12, "Track6 Tch", -1, false},
    {"Label10", Label, 7, 226, 58, 12, "Track7 Tch", -1, false},
    {"Label11", Label, 8, 252, 58, 12, "Track8 Tch", -1, false},
    {"Label12", Label, 208, 144, 56, 12, "SynthMode", -1, false},
    {"label100", Label, 416, 144, 54, 12, "VoiceType", -1, false},
    {"Label13", Label, 208, 168, 68, 12, "VoiceNumber", -1, false},
    {"Label14", Label, 208, 192, 66, 12, "RhythmMode", -1, false},
    {"Label15", Label, 416, 192, 78, 12, "RhythmNumber", -1, false},
    {"TimeSigSel", Frame, 208, 48, 401, 89, "TimeSignature", 58, false},
    {"TrackSelect", Frame, 104, 208, 81, 153, "TRACK", 57, false},
    {"SeqType", Edit, 56, 24, 73, 20, "", 0, true},
    {"SetupFlag", Edit, 200, 24, 17, 20, "", 1, false},
    {"Tempo", Edit, 264, 24, 41, 20, "", 2, false},
    {"TimeSIG", Edit, 368, 24, 17, 20, "", 3, false},
    {"SSONG", Edit, 64, 48, 65, 20, "", 4, false},
    {"Trk1Tch", Edit, 72, 80, 25, 20, "", 5, false},
    {"Trk2Tch", Edit, 72, 104, 25, 20, "", 6, false},
    {"Trk3Tch", Edit, 72, 128, 25, 20, "", 7, false},
    {"Trk4Tch", Edit, 72, 152, 25, 20, "", 8, false},
    {"Trk5Tch", Edit, 72, 176, 25, 20, "", 9, false},
    {"Trk6Tch", Edit, 72, 200, 25, 20, "", 10, false},
    {"Trk7Tch", Edit, 72, 224, 25, 20, "", 11, false},
    {"Trk8Tch", Edit, 72, 248, 25, 20, "", 12, false},
    {"FileOpen", Button, 8, 0, 75, 25, "ﾌｧｲﾙｵｰﾌﾟﾝ", 13, false},
    {"FilePath", Edit, 96, 0, 505, 20, "", 14, false},
    {"TimeSIG0", Radio, 216, 64, 41, 17, "1/4", 15, false},
    {"TimeSIG1", Radio, 264, 64, 41, 17, "2/4", 16, false},
    {"TimeSIG2", Radio, 312, 64, 41, 17, "3/4", 17, false},
    {"TimeSIG3", Radio, 360, 64, 41, 17, "4/4", 18, false},
    {"TimeSIG4", Radio, 216, 80, 41, 17, "1/8", 19, false},
    {"TimeSIG5", Radio, 264, 80, 41, 17, "2/8", 20, false},
    {"TimeSIG6", Radio, 312, 80, 41, 17, "3/8", 21, false},
    {"TimeSIG7", Radio, 360, 80, 41, 17, "4/8", 22, false},
    {"TimeSIG8", Radio, 408, 80, 41, 17, "5/8", 23, false},
    {"TimeSIG9", Radio, 456, 80, 41, 17, "6/8", 24, false},
    {"TimeSIG10", Radio, 504, 80, 41, 17, "7/8", 25, false},
    {"TimeSIG11", Radio, 552, 80, 41, 17, "8/8", 26, false},
    {"TimeSIG12", Radio, 216, 96, 41, 17, "1/16", 27, false},
    {"TimeSIG13", Radio, 264, 96, 41, 17, "2/16", 28, false},
    {"TimeSIG14", Radio, 312, 96, 41, 17, "3/16", 29, false},
    {"TimeSIG15", Radio, 360, 96, 41, 17, "4/16", 30, false},
    {"TimeSIG16", Radio, 408, 96, 41, 17, "5/16", 31, false},
    {"TimeSIG17", Radio, 456, 96, 41, 17, "6/16", 32, false},
    {"TimeSIG18", Radio, 504, 96, 41, 17, "7/16", 33, false},
    {"TimeSIG19", Radio, 552, 96, 41, 17, "8/16", 34, false},
    {"TimeSIG20", Radio, 216, 112, 41, 17, "9/16", 35, false},
    {"TimeSIG21", Radio, 264, 112, 49, 17, "10/16", 36, false},
    {"TimeSIG22", Radio, 312, 112, 49, 17, "11/16", 37, false},
    {"TimeSIG23", Radio, 360, 112, 49, 17, "12/16", 38, false},
    {"TimeSIG24", Radio, 408, 112, 49, 17, "13/16", 39, false},
    {"TimeSIG25", Radio, 456, 112, 49, 17, "14/16", 40, false},
    {"TimeSIG26", Radio, 504, 112, 49, 17, "15/16", 41, false},
    {"TimeSIG27", Radio, 552, 112, 49, 17, "16/16", 42, false},
    {"SynthMode", Edit, 288, 144, 121, 20, "", 43, false},
    {"VoiceType", Edit, 472, 144, 121, 20, "", 44, false},
    {"VoiceNumber", Edit, 288, 168, 121, 20, "", 45, false},
    {"RhythmMode", Edit, 288, 192, 121, 20, "", 46, false},
    {"RhythmNumber", Edit, 496, 192, 105, 20, "", 47, false},
    {"TrackList", List, 192, 216, 409, 145, "", 48, false},
    {"Trk1Sel", Radio, 112, 224, 65, 17, "Trk1Sel", 49, false},
    {"Trk2Sel", Radio, 112, 240, 65, 17, "Trk2Sel", 50, false},
    {"Trk3Sel", Radio, 112, 256, 65, 17, "Trk3Sel", 51, false},
    {"Trk4Sel", Radio, 112, 272, 65, 17, "Trk4Sel", 52, false},
    {"Trk5Sel", Radio, 112, 288, 65, 17, "Trk5Sel", 53, false},
    {"Trk6Sel", Radio, 112, 304, 65, 17, "Trk6Sel", 54, false},
    {"Trk7Sel", Radio, 112, 320, 65, 17, "Trk7Sel", 55, false},
    {"Trk8Sel", Radio, 112, 336, 65, 17, "Trk8Sel", 56, false},
    {"OpenDialog", Dialog, 0, 0, 0, 0, "", -1, false},
};

} // namespace WindowLayout
