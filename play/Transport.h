// The transport of a song window's playback, written once for every view: Play and Stop, where the
// next Play starts, Solo and the listed track, what the position and the list's current line say,
// the sound set chosen and its loading, and what stops the sound. A view calls it on its own thread
// and draws what it says; the view keeps its timers, and is told of a finished load through its own
// event loop (the poster it hands over). No toolkit.
#pragma once

#include "PlayError.h"
#include "SongSound.h"
#include "SoundEngine.h"
#include "format/Timeline.h"
#include "options/DefaultSoundSet.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

// A sound set loaded, or why not: what a load on its own thread hands back.
using SoundSetLoad = std::variant<std::unique_ptr<LiveSound>, PlayError>;

// What the window lists now.
struct TransportListing
{
    const std::uint8_t *Image = nullptr; // the loaded image (kImageSize bytes); null: no file
    int Length = 0; // of the image, the bytes that came from the file
    std::uint32_t Load = 0; // the window's load count: another one is another load
    int Track = 0; // the listed track (1..8), 0 for none
    seqfile::TrackTimeline Timeline; // the listed track in time, each event with its line
};

// What the status line says besides an error of the window's own.
struct TransportStatus
{
    enum class TKind {
        None,
        Loading, // the sound set loads for a Play
        Failed, // Error says why the sound did not play
        Chosen, // SoundSet was chosen for this run
    };

    TKind Kind = TKind::None;
    std::optional<PlayError> Error;
    std::string SoundSet;

    bool operator==(const TransportStatus &) const = default;
};

class Transport
{
public:
    enum class TState { Stopped, Loading, Playing };

    // Hands `call` to the view's thread, to be made there: a Qt view posts it through its event
    // loop, a Windows view through its message queue. Called on a loading thread; never after the
    // transport is gone.
    using TPoster = std::function<void(std::function<void()> call)>;
    // What the view redraws when told: the state (the Play/Stop caption, the frame timer, the
    // cursor and position while stopped) and the status line.
    struct TObserver
    {
        std::function<void()> StateChanged;
        std::function<void()> StatusChanged;
    };

    explicit Transport(TPoster poster);
    ~Transport(); // the sound stops at once; waits for the loads under way
    Transport(const Transport &) = delete;
    Transport &operator=(const Transport &) = delete;

    void SetObserver(TObserver observer) { FObserver = std::move(observer); }

    // The window's listing as it is now. Another load count is another song, a reload of the same
    // file too: the sound stops and the next Play starts at the beginning. Another track changes
    // only what Solo plays, and what plays goes on.
    void SetListing(TransportListing listing);
    // Closing the roll, quitting: the sound stops, and the next listing is a new song.
    void Close();
    bool HasSong() const { return !FImage.empty(); }

    // Plays the song (or with Solo the listed track) from the start position, loading the sound
    // set first when it is not loaded: Loading until then. Nothing while it plays or loads.
    void Play();
    // Silence at once, all notes off; the next Play goes on from the tick reached. A load under
    // way is kept for the next Play.
    void Stop();
    // Where the next Play starts: a click on the ruler; while playing, the sound moves there.
    void SetStart(std::int64_t tick);
    void Home() { SetStart(0); }
    std::int64_t Start() const { return FStart; }
    // Once a frame while playing: whether the song has ended and its last note died away, which
    // stops the sound and puts the start back where this Play began.
    bool StopAtEnd();

    void SetSolo(bool solo);
    bool Solo() const { return FSolo; }

    TState State() const { return FState; }
    const TransportStatus &Status() const { return FStatus; }
    // What plays, or what the position is read against while nothing does.
    const SongSound &Sound() const { return FSound; }
    // The tick the sound has reached while playing; where it will start otherwise.
    std::int64_t Tick() const;
    // "bar 3 · 0:04.2 / 1:32.0" at `tick`; empty without a song.
    std::string PositionText(std::int64_t tick) const;
    // The line of the listed track's last event sounded by `tick`, measures aside; -1 for none.
    int SoundedLine(std::int64_t tick) const;

    // The sound set for this run: a .sf2 or .sf3 file, empty for the default. Nothing reloads
    // until the next Play.
    void SetSoundSet(const std::string &path) { FSoundSet = path; }
    const std::string &SoundSet() const { return FSoundSet; }
    // Where the default set is looked for: the system's place, unless a test says otherwise.
    void SetDefaultSoundSet(const std::string &path) { FDefaultSet = path; }
    // The file the sounds come from: the chosen set, or the default.
    std::string SoundSetFile() const;
    // The set chosen in the view: the status says so, and what plays goes on with it from where
    // it is.
    void ChooseSoundSet(const std::string &path);

private:
    struct TLoad
    {
        std::thread Thread;
        std::optional<SoundSetLoad> Result; // written by the thread before it posts
    };

    SongSound MakeSound(bool withFile) const;
    void Resound();
    void StartLoading();
    void Loaded(std::uint64_t load);
    void StartPlaying();
    void SetState(TState state);
    void SetStatus(TransportStatus status);

    TPoster FPoster;
    TObserver FObserver;
    // The transport's life, as the calls posted from a loading thread see it.
    std::shared_ptr<char> FAlive = std::make_shared<char>();

    bool FListed = false; // a listing was given since the start or the last Close
    std::vector<std::uint8_t> FImage; // of the song; empty without one
    int FLength = 0;
    std::uint32_t FLoad = 0;
    int FTrack = 0;
    seqfile::TrackTimeline FTimeline;
    bool FSolo = false;

    TState FState = TState::Stopped;
    TransportStatus FStatus;
    SongSound FSound;
    std::int64_t FStart = 0; // where the next Play starts
    std::int64_t FPlayedFrom = 0; // where the sound playing now started: the start after the end
    std::int64_t FFrom = 0; // where the player starts once the set has loaded

    std::string FSoundSet;
    std::string FDefaultSet = kDefaultSoundSet;
    std::string FLoadedSet;
    std::unique_ptr<LiveSound> FPlayer; // the synthesizer loaded from FLoadedSet and its output
    // The loads under way by number; a newer choice leaves an older load to end on its own.
    std::map<std::uint64_t, TLoad> FLoaders;
    std::uint64_t FLoads = 0; // the number of the last load begun
    bool FLoading = false; // the last load begun has not ended
};
