// Where the arrow keys move the choice among a window's radio buttons, as in a group of radio
// buttons: to the next (or previous) one in tab order that the user may operate, going round.
#pragma once

#include "StdCtrls.h"

#include <span>

// `buttons` in tab order, `from` the index of the button the key was pressed on. The index of the
// button to choose, or -1 when no other may be operated.
int NextChoice(std::span<const TRadioButton *const> buttons, int from, bool forward);
