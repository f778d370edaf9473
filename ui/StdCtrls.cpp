/*
 * Gives the standard controls their model behaviour: clicks and exclusive radio checking that run
 * OnClick handlers, the list box's line store, and each control's Accept, which calls the
 * visitor's overload for its own type. TStrings copies each added line into large character blocks
 * it keeps for reuse, holds string views into them, counts changes, and tells its owning list box
 * what changed, or, between BeginUpdate and EndUpdate, tells it once at the end.
 */
#include "StdCtrls.h"

#include "ComponentVisitor.h"
#include "SysUtils.h"

#include <algorithm>
#include <new>

void TButton::Click()
{
    if (FOnClick)
        FOnClick(this);
}

void TRadioButton::SetChecked(bool checked)
{
    // Setting the current state returns before anything else, which also ends the recursive
    // unchecking below at siblings that are already unchecked.
    if (checked == FChecked)
        return;
    FChecked = checked;
    SetTabStop(checked);
    Announce(TChange::Checked);
    if (!checked)
        return;
    // FChecked is already true here, so the loop passes this button over by identity, and the
    // handler runs only after every sibling has been unchecked.
    if (TWinControl *parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto *other = dynamic_cast<TRadioButton *>(parent->Controls(i));
            if (other && other != this)
                other->SetChecked(false);
        }
    }
    if (FOnClick)
        FOnClick(this);
}

TStrings::TStrings(TListBox &owner)
    : FOwner(owner)
{ }

std::string_view TStrings::operator[](int index) const
{
    // at() throws std::out_of_range outside 0..Count()-1; a negative index turns into a huge
    // size_t and throws too.
    return FLines.at(std::size_t(index));
}

namespace {

// The least a block holds; a longer line gets a block of exactly its own length.
constexpr std::size_t kBlockSize = 64 * 1024;

} // namespace

// Room for `length` characters in the block being filled, or in the next one.
char *TStrings::Room(std::size_t length)
{
    // Lines are stored without terminators, so a line fits while FUsed + length does not pass the
    // block's size; e.g. 65,530 used plus 6 fits exactly.
    if (FBlock < FBlocks.size() && FUsed + length <= FBlocks[FBlock].Size) {
        char *room = FBlocks[FBlock].Chars.get() + FUsed;
        FUsed += length;
        return room;
    }
    // With no blocks yet FBlock is already 0, the place for the first block.
    if (!FBlocks.empty())
        ++FBlock;
    // A kept block too small for the line is not skipped: a new one is inserted before it and it
    // stays for later reuse; e.g. a 100,000-character line after Clear over 65,536-character
    // blocks gets a 100,000 block inserted at FBlock.
    if (FBlock == FBlocks.size() || FBlocks[FBlock].Size < length) {
        const std::size_t size = std::max(kBlockSize, length);
        FBlocks.insert(FBlocks.begin() + std::ptrdiff_t(FBlock),
            TBlock {std::make_unique<char[]>(size), size});
    }
    // The view handed back stays valid when FBlocks reallocates, because a block's characters live
    // in their own array, which never moves.
    FUsed = length;
    return FBlocks[FBlock].Chars.get();
}

int TStrings::Add(std::string_view line)
{
    try {
        char *room = Room(line.size());
        std::copy(line.begin(), line.end(), room);
        // The view points into the block, so the line costs no allocation of its own.
        FLines.emplace_back(room, line.size());
    } catch (const std::bad_alloc &) {
        throw EOutOfResources("Not enough memory for the list");
    }
    // Counted and announced only after the line is stored; an Add that throws changes neither.
    ++FChangeCount;
    if (FUpdateCount > 0)
        FChangedInUpdate = true;
    else
        FOwner.Announce(TChange::ItemAdded);
    return Count() - 1;
}

void TStrings::Clear()
{
    if (FLines.empty())
        return;
    FLines.clear();
    // The blocks are kept: the next Add writes from the start of the first block again, over text
    // that no view refers to any more.
    FBlock = 0;
    FUsed = 0;
    ++FChangeCount;
    if (FUpdateCount > 0)
        FChangedInUpdate = true;
    else
        FOwner.Announce(TChange::Items);
}

void TStrings::SetCapacity(int lines)
{
    if (lines > 0)
        FLines.reserve(std::size_t(lines));
}

void TStrings::BeginUpdate()
{
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    // An EndUpdate without a BeginUpdate does nothing; only the outermost one announces, only when
    // something changed, and always as Items however many Adds, Clears or Renews came between.
    if (FUpdateCount == 0 || --FUpdateCount > 0 || !FChangedInUpdate)
        return;
    FChangedInUpdate = false;
    FOwner.Announce(TChange::Items);
}

void TStrings::Renew()
{
    // No line changes, so ChangeCount stays as it is and a writer's saved count still matches.
    if (FUpdateCount > 0)
        FChangedInUpdate = true;
    else
        FOwner.Announce(TChange::ItemsRenewed);
}

TListBox::TListBox(TComponent *owner)
    : TWinControl(owner)
    , FItems(*this)
{ }

void TLabel::Accept(TComponentVisitor &visitor)
{
    visitor.Visit(*this);
}

void TEdit::Accept(TComponentVisitor &visitor)
{
    visitor.Visit(*this);
}

void TButton::Accept(TComponentVisitor &visitor)
{
    visitor.Visit(*this);
}

void TRadioButton::Accept(TComponentVisitor &visitor)
{
    visitor.Visit(*this);
}

void TRadioGroup::Accept(TComponentVisitor &visitor)
{
    visitor.Visit(*this);
}

void TListBox::Accept(TComponentVisitor &visitor)
{
    visitor.Visit(*this);
}
