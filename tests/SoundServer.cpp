/*
 * Runs a private PulseAudio server from a temporary folder for the tests and records what is
 * played to its null sink. The constructor forks the server with its home and runtime paths inside
 * that folder. It points PULSE_SERVER at the server's socket and polls until pactl gets an answer.
 * Record starts parec on the sink's monitor with the same environment, stops it after the given
 * time, and reads the raw little-endian file it left. The destructor stops the server and puts
 * PULSE_SERVER back as it was.
 */
#include "SoundServer.h"

#include "ProgramRun.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char *kSink = "kestro_test";

// Starts `argv` with its output into `log`, in an environment whose home and runtime folders are
// `dir`: a server run as root finds no session of a user, and none of the machine's own.
pid_t Spawn(const std::vector<std::string> &argv, const std::string &log, const std::string &dir)
{
    std::vector<char *> args;
    for (const std::string &argument : argv)
        args.push_back(const_cast<char *>(argument.c_str()));
    args.push_back(nullptr);
    // Flushing before fork keeps output still buffered in this process from being written a second
    // time by the child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // O_CLOEXEC closes only this descriptor at exec; its duplicates on 1 and 2 stay open for
        // the program. Exit codes 126 and 127 tell a failed log from a failed exec, and _exit
        // skips this process's exit handlers in the child.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0)
            _exit(126);
        setenv("HOME", dir.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        setenv("PULSE_RUNTIME_PATH", (dir + "/runtime").c_str(), 1);
        setenv("PULSE_STATE_PATH", (dir + "/state").c_str(), 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        unsetenv("DISPLAY");
        execvp(args[0], args.data());
        _exit(127);
    }
    return child;
}

void End(pid_t child)
{
    // A pid of 0 or -1 would make kill signal a whole process group or every process, so an
    // unstarted or already reaped child is passed over.
    if (child <= 0)
        return;
    kill(child, SIGTERM);
    int status = 0;
    // The child gets up to 100 × 20 ms = 2 s after SIGTERM. After that, SIGKILL and a blocking
    // wait reap it.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(child, &status, WNOHANG) == child)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
}

} // namespace

SoundServer::SoundServer()
{
    const std::string dir = FDir.Path().string();
    const std::string socket = dir + "/native";
    FAddress = "unix:" + socket;
    if (const char *previous = std::getenv("PULSE_SERVER")) {
        FHadServer = true;
        FPreviousServer = previous;
    }
    FServer = Spawn({"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1",
                        "--use-pid-file=no", "--disallow-module-loading=no", "--log-target=stderr",
                        "-L", "module-native-protocol-unix socket=" + socket + " auth-anonymous=1",
                        "-L", std::string("module-null-sink sink_name=") + kSink},
        dir + "/server.log", dir);
    // Set after the fork, so the server does not inherit it, but pactl and parec started later do.
    setenv("PULSE_SERVER", FAddress.c_str(), 1);
    // It answers once its socket is there and a client gets through.
    for (int i = 0; i < 250 && !FRunning; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        int status = 0;
        // Once the server has exited and been reaped, FServer is cleared so the destructor signals
        // nothing, and Running() stays false.
        if (waitpid(FServer, &status, WNOHANG) == FServer) {
            FServer = -1;
            return;
        }
        if (access(socket.c_str(), F_OK) == 0)
            FRunning = RunProgram("/usr/bin/pactl", {"info"}).Status == 0;
    }
}

SoundServer::~SoundServer()
{
    End(FServer);
    if (FHadServer)
        setenv("PULSE_SERVER", FPreviousServer.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
}

std::string SoundServer::Log() const
{
    return ReadAll(FDir.Path() / "server.log");
}

std::vector<std::int16_t> SoundServer::Record(int milliseconds) const
{
    const TempDir folder;
    const std::string file = (folder.Path() / "recording.raw").string();
    const pid_t recorder
        = Spawn({"parec", "--raw", "--format=s16le", "--rate=44100", "--channels=2",
                    "--latency-msec=10", std::string("--device=") + kSink + ".monitor", file},
            (folder.Path() / "parec.log").string(), FDir.Path().string());
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    End(recorder);
    const std::string bytes = ReadAll(file);
    // An odd last byte is dropped. Each pair is low byte first: 0x34 0x12 gives 0x1234, and 0xFF
    // 0xFF gives -1 through the int16_t cast.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8);
    return samples;
}
