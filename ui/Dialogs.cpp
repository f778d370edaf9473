/*
 * Execute takes the chooser's answer as FileName; with no chooser installed it returns false, as
 * on cancel.
 */
#include "Dialogs.h"

#include "ComponentVisitor.h"

bool TOpenDialog::Execute()
{
    if (!FChooser)
        return false;
    std::optional<std::string> chosen = FChooser(*this);
    if (!chosen)
        return false;
    FFileName = std::move(*chosen);
    return true;
}

void TOpenDialog::Accept(TComponentVisitor &visitor)
{
    visitor.Visit(*this);
}
