// The window's playback: the sound set chosen for this run, loaded on a thread of its own so that
// the window never waits for it, and the live player over it. The roll window and the list's menu
// share one.
#pragma once

#include "play/SongSound.h"

#include <QObject>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>

class LivePlayer;
struct PlayError;
class Synthesizer;

class TSongPlayer : public QObject
{
    Q_OBJECT

public:
    enum class TState { Stopped, Loading, Playing };

    explicit TSongPlayer(QObject *parent = nullptr);
    ~TSongPlayer() override; // stops the sound at once; waits for a load under way

    // The sound set for this run: a .sf2 or .sf3 file, empty for the default. Nothing is kept.
    void SetSoundSet(const std::string &path);
    const std::string &SoundSet() const { return FSoundSet; }
    // Where the default set is looked for: the system's place, unless a test says otherwise.
    void SetDefaultSoundSet(const std::string &path) { FDefaultSet = path; }

    // Plays `sound` from `fromTick` once the sound set is loaded: Loading until then.
    void Play(SongSound sound, std::int64_t fromTick);
    // Plays `sound` instead from the tick reached, without a gap in the state.
    void Replace(SongSound sound);
    // Silence at once, all notes off; a load under way is kept for the next Play.
    void Stop();
    void Seek(std::int64_t tick);

    TState State() const { return FState; }
    const SongSound &Sound() const { return FSound; }
    // The tick the sound has reached while playing; where it will start while loading.
    std::int64_t Tick() const;
    // Whether the song has ended and its last note died away; the caller then stops.
    bool Ended() const;

signals:
    void StateChanged();
    // A load or a start failed: what the user is told.
    void Failed(const QString &message);

private:
    std::string WantedSet() const;
    void StartLoading();
    void Loaded(std::shared_ptr<void> result, std::uint64_t load);
    void StartPlaying();
    void SetState(TState state);

    std::string FSoundSet;
    std::string FDefaultSet;
    TState FState = TState::Stopped;
    SongSound FSound;
    std::int64_t FFromTick = 0;
    std::unique_ptr<Synthesizer> FSynthesizer; // loaded from FLoadedSet
    std::string FLoadedSet;
    std::unique_ptr<LivePlayer> FPlayer;
    // The loads under way by number; a newer choice leaves an older load to end on its own.
    std::map<std::uint64_t, std::thread> FLoaders;
    std::uint64_t FLoads = 0; // the number of the last load begun
    bool FLoading = false; // the last load begun has not ended
};

// What the roll's status line says of an error.
QString PlayErrorText(const PlayError &error);
