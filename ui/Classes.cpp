/*
 * A component joins its owner's list when built; destroying it deletes its own components newest
 * first, then leaves its owner's list.
 */
#include "Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent *owner)
    : FOwner(owner)
{
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    while (!FComponents.empty())
        delete FComponents.back(); // its destructor takes it off the list
    if (FOwner)
        std::erase(FOwner->FComponents, this);
}

// Searches only directly owned components; the first with the name wins, or null.
TComponent *TComponent::FindComponent(std::string_view name) const
{
    const auto found = std::find_if(FComponents.begin(), FComponents.end(),
        [name](const TComponent *c) { return c->Name() == name; });
    return found == FComponents.end() ? nullptr : *found;
}

void TComponent::Accept(TComponentVisitor &) { }
