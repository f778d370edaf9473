// The text a list's lines are copied as, to the clipboard: each line as UTF-8 ending with a line
// break ("\n"), in the order given; the same text as kestro-dump prints for a whole listing.
#pragma once

#include "ui/StdCtrls.h"

#include <span>
#include <string>

std::string CopiedText(const TListBox &list, std::span<const int> lines);
std::string CopiedAllText(const TListBox &list);
