/*
 * Keeps one count line on a terminal. FShown holds what is on screen, and empty means nothing is
 * shown. Show overwrites the count, Say lifts it to print a line and redraws it, End clears it.
 * Off a terminal Show and Clear do nothing, but Say still writes.
 */
#include "BatchProgress.h"

BatchProgress::BatchProgress(std::FILE *err, bool terminal)
    : FErr(err)
    , FTerminal(terminal)
{ }

void BatchProgress::Show(std::size_t done, std::size_t total)
{
    if (!FTerminal)
        return;
    std::string text = std::to_string(done) + "/" + std::to_string(total);
    // An unchanged count writes nothing.
    if (text == FShown)
        return;
    // Spaces, not an escape sequence, take away what is left of a longer text: any console
    // understands a carriage return.
    const std::size_t longer = FShown.size() > text.size() ? FShown.size() - text.size() : 0;
    // E.g. "10/12" then "9/12": one space covers the old end, then a second carriage return puts
    // the cursor after "9/12".
    std::fprintf(FErr, "\r%s%s", text.c_str(), std::string(longer, ' ').c_str());
    if (longer)
        std::fprintf(FErr, "\r%s", text.c_str());
    std::fflush(FErr);
    FShown = std::move(text);
}

void BatchProgress::Say(const std::string &line)
{
    const std::string shown = FShown;
    Clear();
    std::fputs(line.c_str(), FErr);
    std::fflush(FErr);
    // The count comes back only if one was shown.
    if (!shown.empty()) {
        std::fprintf(FErr, "%s", shown.c_str());
        std::fflush(FErr);
        FShown = shown;
    }
}

void BatchProgress::End()
{
    Clear();
}

void BatchProgress::Clear()
{
    if (!FTerminal || FShown.empty())
        return;
    std::fprintf(FErr, "\r%s\r", std::string(FShown.size(), ' ').c_str());
    std::fflush(FErr);
    FShown.clear();
}
