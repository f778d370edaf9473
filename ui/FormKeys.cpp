/*
 * MoveChoice sorts a copy of the radio views by tab order and lets NextChoice pick the target
 * index; ClickOpenButton finds the button view by address.
 */
#include "FormKeys.h"

#include "RadioChoice.h"

#include <algorithm>

void TFormKeys::MoveChoice(const TChoiceView &from, bool forward) const
{
    // Tab order is the description's, read before any view was made; only the keys need it sorted.
    std::vector<TChoiceView *> views = FRadios;
    // stable_sort keeps creation order among radios with equal tab order.
    std::stable_sort(views.begin(), views.end(), [](TChoiceView *a, TChoiceView *b) {
        return a->Radio().TabOrder() < b->Radio().TabOrder();
    });
    std::vector<const TRadioButton *> buttons;
    for (TChoiceView *view : views)
        buttons.push_back(&view->Radio());
    const auto at = std::find(views.begin(), views.end(), &from);
    const int next = NextChoice(buttons, int(at - views.begin()), forward);
    // A negative index means no radio takes the choice, and nothing moves.
    if (next >= 0)
        views[std::size_t(next)]->TakeChoice(forward);
}

void TFormKeys::ClickOpenButton() const
{
    for (TClickView *view : FButtons) {
        if (&view->Button() == FForm.OpenButton()) {
            view->Click();
            return;
        }
    }
}
