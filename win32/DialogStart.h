// Where the system's file dialogs start: the folder of a file and its name. The dialogs take names
// of at most 260 characters and start in the program's folder with no name for a longer one: they
// are given the folder and the name apart, and where the two pass 260 characters, the folder in its
// short form (8.3 names), or where the shell cannot show that, the nearest folder above it that it
// can. A name chosen there is turned back into its long form, so that the program sees the names
// the files have.
#pragma once

#include <string>

struct TDialogStart
{
    std::wstring Folder; // empty: the dialog's own choice
    std::wstring Name;
    bool Shortened = false; // the folder is in its short form
};

// The folder and name of `file` (UTF-8) for a dialog; nothing for an empty name.
TDialogStart DialogStart(const std::string &file);

// The name a dialog that started at `start` returned (UTF-16), as UTF-8 and with its folders in
// their long form when the dialog started in a short one.
std::string ChosenName(const TDialogStart &start, const std::wstring &chosen);
