#include "Transport.h"

#include "PlayPosition.h"

#include <algorithm>
#include <span>

namespace {

// The sound's module is opened here, on the loading thread, the first time: "Loading sounds…"
// covers it.
SoundSetLoad LoadSounds(const std::string &soundSet, const std::string &defaultSet)
{
    auto engine = TheSoundEngine();
    if (auto *error = std::get_if<PlayError>(&engine))
        return std::move(*error);
    return std::get<const SoundEngine *>(engine)->Live(soundSet, defaultSet);
}

} // namespace

Transport::Transport(TPoster poster)
    : FPoster(std::move(poster))
{ }

Transport::~Transport()
{
    FPlayer.reset();
    for (auto &[load, loader] : FLoaders)
        loader.Thread.join();
}

void Transport::SetListing(TransportListing listing)
{
    if (!FListed || listing.Load != FLoad) {
        // Another song: what played of the last one ends, and the next Play starts at the top.
        Stop();
        FListed = true;
        FLoad = listing.Load;
        if (listing.Image)
            FImage.assign(listing.Image, listing.Image + seqfile::kImageSize);
        else
            FImage.clear();
        FLength = listing.Length;
        FTrack = listing.Track;
        FSound = MakeSound(false);
        FStart = 0;
    } else if (listing.Track != FTrack) {
        FTrack = listing.Track;
        if (FSolo && FState != TState::Stopped)
            Resound();
    }
    FTimeline = std::move(listing.Timeline);
}

void Transport::Close()
{
    Stop();
    FListed = false;
    FSolo = false;
    SetStatus({});
}

// The whole song, or with Solo the listed track beside the conductor; without the file it holds
// only what the position needs, and Play makes the file.
SongSound Transport::MakeSound(bool withFile) const
{
    if (FImage.empty())
        return {};
    const std::span<const std::uint8_t, seqfile::kImageSize> image(
        FImage.data(), seqfile::kImageSize);
    const int onlyTrack = FSolo ? FTrack : 0;
    return withFile ? SoundOfImage(image, FLength, onlyTrack)
                    : TimingOfImage(image, FLength, onlyTrack);
}

void Transport::Play()
{
    if (!HasSong() || FState != TState::Stopped)
        return;
    SetStatus({});
    FSound = MakeSound(true);
    // After the end, the song starts again from its beginning.
    if (FStart > FSound.EndTick)
        FStart = 0;
    FPlayedFrom = FStart;
    FFrom = FStart;
    if (FPlayer && FLoadedSet == SoundSetFile()) {
        StartPlaying();
        return;
    }
    SetStatus({TransportStatus::TKind::Loading, std::nullopt, {}});
    SetState(TState::Loading);
    StartLoading();
}

void Transport::Stop()
{
    if (FState == TState::Stopped)
        return;
    if (FState == TState::Playing && FPlayer) {
        const std::int64_t tick = FPlayer->Tick();
        FPlayer->Stop();
        FStart = std::max<std::int64_t>(tick, 0);
    }
    SetState(TState::Stopped);
}

void Transport::SetStart(std::int64_t tick)
{
    FStart = std::max<std::int64_t>(tick, 0);
    if (FState == TState::Stopped)
        return;
    FPlayedFrom = FStart;
    FFrom = FStart;
    // FluidSynth takes one seek at a time: one still pending is refused, and the sound starts
    // there afresh instead. A tick past the file's last event is refused too: what plays goes on.
    if (FState == TState::Playing && FPlayer && !FPlayer->Seek(FStart) && FStart <= FSound.EndTick)
        StartPlaying();
}

bool Transport::StopAtEnd()
{
    if (FState != TState::Playing || !FPlayer || !FPlayer->Quiet())
        return false;
    FPlayer->Stop();
    FStart = FPlayedFrom;
    SetState(TState::Stopped);
    return true;
}

void Transport::SetSolo(bool solo)
{
    if (solo == FSolo)
        return;
    FSolo = solo;
    if (FState != TState::Stopped)
        Resound();
}

// What plays changes without a gap in the state: from the tick reached.
void Transport::Resound()
{
    const std::int64_t tick = Tick();
    FSound = MakeSound(true);
    FFrom = tick;
    if (FState == TState::Playing)
        StartPlaying();
}

std::int64_t Transport::Tick() const
{
    switch (FState) {
    case TState::Playing:
        return FPlayer ? FPlayer->Tick() : FFrom;
    case TState::Loading:
        return FFrom;
    case TState::Stopped:
        break;
    }
    return FStart;
}

std::string Transport::PositionText(std::int64_t tick) const
{
    return HasSong() ? ::PositionText(FSound, tick) : std::string();
}

int Transport::SoundedLine(std::int64_t tick) const
{
    const auto &events = FTimeline.Events;
    auto after = std::upper_bound(events.begin(), events.end(), tick,
        [](std::int64_t at, const seqfile::TimedEvent &event) { return at < event.Tick; });
    while (after != events.begin() && std::prev(after)->Kind == seqfile::TimedKind::Measure)
        --after;
    return after == events.begin() ? -1 : std::prev(after)->Line;
}

std::string Transport::SoundSetFile() const
{
    return FSoundSet.empty() ? FDefaultSet : FSoundSet;
}

void Transport::ChooseSoundSet(const std::string &path)
{
    SetSoundSet(path);
    SetStatus({TransportStatus::TKind::Chosen, std::nullopt, path});
    if (FState == TState::Stopped)
        return;
    const std::int64_t tick = Tick();
    Stop();
    FStart = tick;
    Play();
}

// Loads the sound set on a thread of its own; the view's poster brings the end of the load back
// to the view's thread. A set loaded meanwhile for an older choice is dropped when it arrives.
void Transport::StartLoading()
{
    if (FLoading && FLoadedSet == SoundSetFile())
        return; // the one under way is the one wanted
    FPlayer.reset();
    FLoadedSet = SoundSetFile();
    FLoading = true;
    const std::uint64_t load = ++FLoads;
    TLoad &loader = FLoaders[load];
    loader.Thread
        = std::thread([this, &result = loader.Result, set = FSoundSet, defaultSet = FDefaultSet,
                          load, alive = std::weak_ptr<char>(FAlive)] {
              result = LoadSounds(set, defaultSet);
              FPoster([this, alive, load] {
                  if (alive.lock())
                      Loaded(load);
              });
          });
}

void Transport::Loaded(std::uint64_t load)
{
    const auto loader = FLoaders.find(load);
    if (loader == FLoaders.end())
        return;
    // The thread has posted its result: it is ending, and what it wrote is ours once it has.
    loader->second.Thread.join();
    SoundSetLoad result = std::move(*loader->second.Result);
    FLoaders.erase(loader);
    if (load != FLoads)
        return; // for an older choice
    FLoading = false;
    if (auto *error = std::get_if<PlayError>(&result)) {
        FLoadedSet.clear();
        const PlayError failed = std::move(*error);
        if (FState == TState::Loading)
            SetState(TState::Stopped);
        SetStatus({TransportStatus::TKind::Failed, failed, {}});
        return;
    }
    FPlayer = std::move(std::get<std::unique_ptr<LiveSound>>(result));
    if (FState == TState::Loading)
        StartPlaying();
}

void Transport::StartPlaying()
{
    if (FFrom > FSound.EndTick)
        FFrom = 0; // past the end: from the start
    if (const std::optional<PlayError> error = FPlayer->Start(FSound, FFrom)) {
        SetState(TState::Stopped);
        SetStatus({TransportStatus::TKind::Failed, *error, {}});
        return;
    }
    SetState(TState::Playing);
}

void Transport::SetState(TState state)
{
    if (state == FState)
        return;
    FState = state;
    // "Loading sounds…" lasts as long as the load it tells of.
    if (state != TState::Loading && FStatus.Kind == TransportStatus::TKind::Loading)
        SetStatus({});
    if (FObserver.StateChanged)
        FObserver.StateChanged();
}

void Transport::SetStatus(TransportStatus status)
{
    if (status == FStatus)
        return;
    FStatus = std::move(status);
    if (FObserver.StatusChanged)
        FObserver.StatusChanged();
}
