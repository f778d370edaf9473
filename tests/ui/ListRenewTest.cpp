// A listing that finds its lines in place still announces a new listing, so that a screen shows the
// list from its first line with nothing selected; the lines themselves stay.
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Strings, RenewAnnouncesANewListingOfTheSameLines)
{
    TForm form(nullptr);
    auto *list = new TListBox(&form);
    list->Items()->Add("a");
    std::vector<TChange> seen;
    list->SetObserver([&](TControl &, TChange change) { seen.push_back(change); });

    list->Items()->Renew();
    EXPECT_EQ(seen, (std::vector {TChange::ItemsRenewed}));

    // Within an update it is part of the one announcement at its end.
    seen.clear();
    list->Items()->BeginUpdate();
    list->Items()->Renew();
    EXPECT_TRUE(seen.empty());
    list->Items()->EndUpdate();
    EXPECT_EQ(seen, (std::vector {TChange::Items}));

    EXPECT_EQ(list->Items()->Count(), 1);
    EXPECT_EQ((*list->Items())[0], "a");
}

} // namespace
