/*
 * Reads a form's song state by component name; a missing component, or one of another type, counts
 * as no file loaded or no track listed.
 */
#include "LoadedSong.h"

#include "ui/StdCtrls.h"

#include <string>

std::string LoadedFile(const TForm &form)
{
    const auto *edit = dynamic_cast<const TEdit *>(form.FindComponent("FilePath"));
    return edit ? edit->Text() : std::string();
}

int ListedTrack(const TForm &form)
{
    for (int track = 1; track <= 8; ++track) {
        const std::string name = "Trk" + std::to_string(track) + "Sel";
        const auto *button = dynamic_cast<const TRadioButton *>(form.FindComponent(name));
        if (button && button->Checked())
            return track;
    }
    return 0;
}
