// Running a program on Windows: CreateProcessW with inherited handles for its streams. This file
// holds Windows code only.
#include "ProgramRun.h"
#include "TestFiles.h"
#include "format/PathText.h"
#include "system/windows/WideText.h"

#include <algorithm>
#include <cwctype>

#include <windows.h>

namespace {

constexpr DWORD kTimeout = 120 * 1000;

// One argument as the C runtime's parser of a command line gives it back: quoted when it holds
// white space or a quote, a backslash doubled where it stands before a quote.
std::wstring Quoted(const std::wstring &argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    for (auto it = argument.begin();; ++it) {
        std::size_t backslashes = 0;
        for (; it != argument.end() && *it == L'\\'; ++it)
            ++backslashes;
        if (it == argument.end()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        quoted.append(*it == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted += *it;
    }
    return quoted + L"\"";
}

// The environment of this process without the named variables.
std::wstring EnvironmentWithout(const std::vector<std::string> &unset)
{
    std::wstring block;
    wchar_t *strings = GetEnvironmentStringsW();
    for (const wchar_t *entry = strings; *entry; entry += wcslen(entry) + 1) {
        const std::wstring variable(entry);
        const std::wstring name = variable.substr(0, variable.find(L'=', 1));
        const bool dropped = std::any_of(unset.begin(), unset.end(), [&name](const auto &other) {
            return CompareStringOrdinal(name.c_str(), -1, winapi::Wide(other).c_str(), -1, TRUE)
                == CSTR_EQUAL;
        });
        if (!dropped)
            block += variable + L'\0';
    }
    FreeEnvironmentStringsW(strings);
    return block + L'\0';
}

// A handle the child inherits, closed however the run ends.
class Inherited
{
public:
    Inherited() = default;
    explicit Inherited(HANDLE handle)
        : FHandle(handle)
    { }
    ~Inherited()
    {
        if (Valid())
            CloseHandle(FHandle);
    }
    Inherited(const Inherited &) = delete;
    Inherited &operator=(const Inherited &) = delete;
    Inherited &operator=(HANDLE handle)
    {
        if (Valid())
            CloseHandle(FHandle);
        FHandle = handle;
        return *this;
    }

    bool Valid() const { return FHandle && FHandle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return FHandle; }
    HANDLE Release()
    {
        const HANDLE handle = FHandle;
        FHandle = nullptr;
        return handle;
    }

private:
    HANDLE FHandle = nullptr;
};

SECURITY_ATTRIBUTES *Inheritable()
{
    static SECURITY_ATTRIBUTES attributes {sizeof attributes, nullptr, TRUE};
    return &attributes;
}

HANDLE OpenForChild(const std::filesystem::path &path, bool write)
{
    return CreateFileW(path.wstring().c_str(), write ? GENERIC_WRITE : GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, Inheritable(),
        write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &arguments,
    const RunOptions &options)
{
    if (options.AsNobody)
        return {77, {}, {}};
    const TempDir streams; // a folder of this run's own: tests run side by side
    const std::filesystem::path outPath = options.OutputFile.empty()
        ? streams.Path() / "stdout"
        : seqfile::PathOf(options.OutputFile);
    const std::filesystem::path errPath = streams.Path() / "stderr";

    Inherited out;
    Inherited outReader; // closed before the program writes: OutputClosed
    if (options.OutputClosed) {
        HANDLE reader = nullptr;
        HANDLE writer = nullptr;
        if (!CreatePipe(&reader, &writer, Inheritable(), 0))
            return {};
        SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
        CloseHandle(reader);
        out = writer;
    } else {
        out = OpenForChild(outPath, true);
    }
    Inherited err(OpenForChild(errPath, true));
    Inherited in;
    Inherited inWriter;
    if (options.InputPipe) {
        HANDLE reader = nullptr;
        HANDLE writer = nullptr;
        if (!CreatePipe(&reader, &writer, Inheritable(), 0))
            return {};
        SetHandleInformation(writer, HANDLE_FLAG_INHERIT, 0);
        in = reader;
        inWriter = writer;
    } else if (options.InputFile) {
        // As a shell would: a relative input file is found where the program runs.
        std::filesystem::path input = seqfile::PathOf(*options.InputFile);
        if (input.is_relative() && !options.Directory.empty())
            input = options.Directory / input;
        in = OpenForChild(input, false);
    } else {
        in = OpenForChild("NUL", false);
    }
    if (!out.Valid() || !err.Valid() || !in.Valid())
        return {126, {}, {}};

    std::wstring application = seqfile::PathOf(program).make_preferred().wstring();
    std::wstring commandLine = Quoted(application);
    for (const std::string &argument : arguments)
        commandLine += L" " + Quoted(winapi::Wide(argument));
    std::wstring environment = EnvironmentWithout(options.Unset);
    const std::wstring directory = options.Directory.wstring();

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.Get();
    startup.hStdOutput = out.Get();
    startup.hStdError = err.Get();
    PROCESS_INFORMATION process {};
    // Wine now and then fails to make a process on a loaded machine; nothing has run then, so the
    // start is tried again.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0)
            Sleep(200);
        started = CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
            CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
            directory.empty() ? nullptr : directory.c_str(), &startup, &process);
    }
    if (!started)
        return {127, {}, {}};
    CloseHandle(process.hThread);
    // The child holds its own copies now; the pipe's reader must be the child's alone.
    in = nullptr;
    out = nullptr;
    err = nullptr;

    if (options.InputPipe) {
        const std::string &bytes = *options.InputPipe;
        for (std::size_t done = 0; done < bytes.size();) {
            DWORD wrote = 0;
            if (!WriteFile(inWriter.Get(), bytes.data() + done, DWORD(bytes.size() - done), &wrote,
                    nullptr)
                || wrote == 0)
                break; // the program stopped reading
            done += wrote;
        }
        inWriter = nullptr;
    }
    ProgramRun run;
    if (WaitForSingleObject(process.hProcess, kTimeout) == WAIT_OBJECT_0) {
        DWORD status = 0;
        if (GetExitCodeProcess(process.hProcess, &status))
            run.Status = int(status);
    } else {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hProcess);
    if (options.OutputFile.empty() && !options.OutputClosed)
        run.Out = ReadAll(outPath);
    run.Err = ReadAll(errPath);
    return run;
}
