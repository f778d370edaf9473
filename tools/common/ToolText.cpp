#include "ToolText.h"

#include "system/Console.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

std::string PrintableName(std::string_view name)
{
    std::string printable;
    printable.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x01 && byte <= 0x1F) || byte == 0x7F)
            printable += "\xEF\xBF\xBD"; // U+FFFD
        else
            printable += c;
    }
    return printable;
}

bool IsOption(std::string_view argument, std::string_view name)
{
    return argument == name
        || (argument.starts_with(name) && argument.size() > name.size()
            && argument[name.size()] == '=');
}

std::optional<std::string_view> OptionValue(
    int argc, const char *const *argv, int &i, std::string_view name)
{
    const std::string_view argument = argv[i];
    if (argument.size() > name.size() && argument[name.size()] == '=')
        return argument.substr(name.size() + 1);
    if (i + 1 >= argc)
        return std::nullopt;
    return std::string_view(argv[++i]);
}

std::optional<int> NumberIn(std::string_view text, int low, int high)
{
    int number = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (status != std::errc() || end != text.data() + text.size() || number < low || number > high)
        return std::nullopt;
    return number;
}

bool OneFile(const std::vector<std::string> &files, std::string &file, std::string &error)
{
    if (files.empty()) {
        error = "no FILE given";
        return false;
    }
    if (files.size() > 1) {
        error = "one FILE only";
        return false;
    }
    file = files.front();
    return true;
}

int PrintAnswer(std::string_view program, std::string_view answer)
{
    std::optional<std::string> error = sys::WriteBytes(stdout, answer.data(), answer.size());
    if (!error && std::fflush(stdout) != 0)
        error = std::strerror(errno);
    if (error) {
        std::fprintf(
            stderr, "%.*s: write error: %s\n", int(program.size()), program.data(), error->c_str());
        return 1;
    }
    return 0;
}
