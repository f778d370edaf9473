// The radio group rule: one checked button per parent, handlers only when a button becomes checked.
#include "ui/Forms.h"
#include "ui/RadioChoice.h"
#include "ui/StdCtrls.h"

#include <gtest/gtest.h>

namespace {

// Three buttons share Form as parent and make one group; Other is created with Form but parented
// to OtherParent, so only the parent decides which group a button is in.
class RadioGroup : public ::testing::Test
{
protected:
    RadioGroup()
    {
        for (int i = 0; i < 3; ++i) {
            Buttons[i] = new TRadioButton(&Form);
            Buttons[i]->SetParent(&Form);
            // i is captured by value, so each handler counts into its own slot and records the
            // sender there.
            Buttons[i]->SetOnClick([this, i](TObject *sender) {
                ++Clicks[i];
                Senders[i] = sender;
            });
        }
        Other = new TRadioButton(&Form);
        Other->SetParent(&OtherParent);
    }

    TForm Form {nullptr};
    TForm OtherParent {nullptr};
    TRadioButton *Buttons[3] {};
    TRadioButton *Other = nullptr;
    int Clicks[3] {};
    TObject *Senders[3] {};
};

// Clicks[0] stays 1 because being unchecked by the second call runs no handler.
TEST_F(RadioGroup, CheckingUnchecksTheOthersThenRunsItsHandlerOnce)
{
    Buttons[0]->SetChecked(true);
    Buttons[1]->SetChecked(true);
    EXPECT_FALSE(Buttons[0]->Checked());
    EXPECT_TRUE(Buttons[1]->Checked());
    EXPECT_EQ(Clicks[0], 1);
    EXPECT_EQ(Clicks[1], 1);
    EXPECT_EQ(Senders[1], Buttons[1]);
}

// The handler is replaced after Buttons[0] is checked, so it tests the state the group is in at
// the moment Buttons[2]'s own handler runs.
TEST_F(RadioGroup, HandlerSeesTheOthersAlreadyUnchecked)
{
    Buttons[0]->SetChecked(true);
    bool othersUnchecked = false;
    Buttons[2]->SetOnClick([&](TObject *) {
        othersUnchecked = !Buttons[0]->Checked() && !Buttons[1]->Checked() && Buttons[2]->Checked();
    });
    Buttons[2]->SetChecked(true);
    EXPECT_TRUE(othersUnchecked);
}

// A second check of a checked button, unchecking it, and unchecking a button that was never
// checked all leave the counts as they were.
TEST_F(RadioGroup, NoHandlerWhenTheStateDoesNotChangeOrOnUnchecking)
{
    Buttons[0]->SetChecked(true);
    Buttons[0]->SetChecked(true);
    Buttons[0]->SetChecked(false);
    Buttons[1]->SetChecked(false);
    EXPECT_EQ(Clicks[0], 1);
    EXPECT_EQ(Clicks[1], 0);
    EXPECT_FALSE(Buttons[0]->Checked());
}

TEST_F(RadioGroup, TabStopExactlyWhileChecked)
{
    EXPECT_FALSE(Buttons[0]->TabStop());
    Buttons[0]->SetChecked(true);
    EXPECT_TRUE(Buttons[0]->TabStop());
    Buttons[1]->SetChecked(true);
    EXPECT_FALSE(Buttons[0]->TabStop());
    EXPECT_TRUE(Buttons[1]->TabStop());
}

// Disabling blocks only the user: the program's call still checks the button, runs its handler,
// and lets the group uncheck it.
TEST_F(RadioGroup, DisabledButtonsAreCheckedAndUncheckedByTheProgram)
{
    Buttons[0]->SetEnabled(false);
    Buttons[0]->SetChecked(true);
    EXPECT_TRUE(Buttons[0]->Checked());
    EXPECT_EQ(Clicks[0], 1);
    Buttons[1]->SetChecked(true);
    EXPECT_FALSE(Buttons[0]->Checked());
}

TEST_F(RadioGroup, ButtonsOfAnotherParentAreNotTouched)
{
    Other->SetChecked(true);
    Buttons[0]->SetChecked(true);
    EXPECT_TRUE(Other->Checked());
}

// The first check is cleared from seen so that only the switch counts: the new button announces
// its tab stop before its check, then the old button does the same, and checking it again
// announces nothing.
TEST_F(RadioGroup, AnnouncesEveryVisibleChange)
{
    std::vector<std::pair<TControl *, TChange>> seen;
    for (TRadioButton *button : Buttons)
        button->SetObserver([&](TControl &c, TChange change) { seen.emplace_back(&c, change); });
    Buttons[0]->SetChecked(true);
    seen.clear();
    Buttons[1]->SetChecked(true);
    const std::vector<std::pair<TControl *, TChange>> expected = {
        {Buttons[1], TChange::TabStop},
        {Buttons[1], TChange::Checked},
        {Buttons[0], TChange::TabStop},
        {Buttons[0], TChange::Checked},
    };
    EXPECT_EQ(seen, expected);
    seen.clear();
    Buttons[1]->SetChecked(true);
    EXPECT_TRUE(seen.empty());
}

// The arrow keys move the choice to the next button the user may operate, in tab order and round,
// skipping disabled ones.
TEST_F(RadioGroup, ArrowKeysMoveTheChoiceAmongTheEnabledButtonsRound)
{
    // Index 3 lies outside the three buttons and gives -1, as does a group with no other enabled
    // button; going forward from 0, the disabled Buttons[1] is skipped to reach 2.
    const TRadioButton *const buttons[] = {Buttons[0], Buttons[1], Buttons[2]};
    EXPECT_EQ(NextChoice(buttons, 0, true), 1);
    EXPECT_EQ(NextChoice(buttons, 2, true), 0);
    EXPECT_EQ(NextChoice(buttons, 0, false), 2);
    Buttons[1]->SetEnabled(false);
    EXPECT_EQ(NextChoice(buttons, 0, true), 2);
    EXPECT_EQ(NextChoice(buttons, 2, false), 0);
    Buttons[2]->SetEnabled(false);
    EXPECT_EQ(NextChoice(buttons, 0, true), -1); // no other may be operated
    EXPECT_EQ(NextChoice(buttons, 3, true), -1); // not one of them
}

} // namespace
