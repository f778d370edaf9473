#include "SongPlayer.h"

#include "play/LivePlayer.h"
#include "play/PlayError.h"
#include "play/Synthesizer.h"

#include <QFile>
#include <QPointer>

#include <variant>

namespace {

using LoadResult = std::variant<std::unique_ptr<Synthesizer>, PlayError>;

} // namespace

TSongPlayer::TSongPlayer(QObject *parent)
    : QObject(parent)
    , FDefaultSet(kDefaultSoundSet)
{ }

TSongPlayer::~TSongPlayer()
{
    FPlayer.reset();
    for (auto &[load, loader] : FLoaders)
        loader.join();
}

void TSongPlayer::SetSoundSet(const std::string &path)
{
    FSoundSet = path;
}

// The file the sound set comes from.
std::string TSongPlayer::WantedSet() const
{
    return FSoundSet.empty() ? FDefaultSet : FSoundSet;
}

void TSongPlayer::Play(SongSound sound, std::int64_t fromTick)
{
    Stop();
    FSound = std::move(sound);
    FFromTick = fromTick;
    if (FSynthesizer && FLoadedSet == WantedSet()) {
        StartPlaying();
        return;
    }
    SetState(TState::Loading);
    StartLoading();
}

void TSongPlayer::Replace(SongSound sound)
{
    if (FState == TState::Stopped)
        return;
    const std::int64_t tick = Tick();
    FSound = std::move(sound);
    FFromTick = tick;
    if (FState == TState::Playing)
        StartPlaying();
}

void TSongPlayer::Stop()
{
    if (FState == TState::Playing && FPlayer) {
        FFromTick = FPlayer->Tick();
        FPlayer->Stop();
    }
    SetState(TState::Stopped);
}

void TSongPlayer::Seek(std::int64_t tick)
{
    FFromTick = tick;
    if (FState == TState::Playing && FPlayer)
        FPlayer->Seek(tick);
}

std::int64_t TSongPlayer::Tick() const
{
    return FState == TState::Playing && FPlayer ? FPlayer->Tick() : FFromTick;
}

bool TSongPlayer::Ended() const
{
    return FState == TState::Playing && FPlayer && FPlayer->Quiet();
}

// Loads the sound set on a thread of its own; the result comes back through the event loop. A
// set loaded meanwhile for an older choice is dropped when it arrives.
void TSongPlayer::StartLoading()
{
    if (FLoading && FLoadedSet == WantedSet())
        return; // the one under way is the one wanted
    FPlayer.reset();
    FSynthesizer.reset();
    FLoadedSet = WantedSet();
    FLoading = true;
    const std::uint64_t load = ++FLoads;
    QPointer<TSongPlayer> self(this);
    FLoaders[load] = std::thread([self, set = FSoundSet, defaultSet = FDefaultSet, load] {
        auto result = std::make_shared<LoadResult>(Synthesizer::Load(set, defaultSet));
        QMetaObject::invokeMethod(
            self.data(),
            [self, result, load] {
                if (self)
                    self->Loaded(result, load);
            },
            Qt::QueuedConnection);
    });
}

void TSongPlayer::Loaded(std::shared_ptr<void> result, std::uint64_t load)
{
    // The thread has posted its result: it is ending.
    if (const auto loader = FLoaders.find(load); loader != FLoaders.end()) {
        loader->second.join();
        FLoaders.erase(loader);
    }
    if (load != FLoads)
        return; // for an older choice
    FLoading = false;
    auto &loaded = *std::static_pointer_cast<LoadResult>(result);
    if (auto *error = std::get_if<PlayError>(&loaded)) {
        FLoadedSet.clear();
        const QString message = PlayErrorText(*error);
        if (FState == TState::Loading)
            SetState(TState::Stopped);
        emit Failed(message);
        return;
    }
    FSynthesizer = std::move(std::get<std::unique_ptr<Synthesizer>>(loaded));
    FPlayer = std::make_unique<LivePlayer>(*FSynthesizer);
    if (FState == TState::Loading)
        StartPlaying();
}

void TSongPlayer::StartPlaying()
{
    if (FFromTick > FSound.EndTick)
        FFromTick = 0; // past the end: from the start
    if (const std::optional<PlayError> error = FPlayer->Start(FSound, FFromTick)) {
        SetState(TState::Stopped);
        emit Failed(PlayErrorText(*error));
        return;
    }
    SetState(TState::Playing);
}

void TSongPlayer::SetState(TState state)
{
    if (state == FState)
        return;
    FState = state;
    emit StateChanged();
}

QString PlayErrorText(const PlayError &error)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(error.Name));
    const QString reason = QString::fromLocal8Bit(QByteArray::fromStdString(error.Reason));
    switch (error.Kind) {
    case PlayError::TKind::NoSoundSet:
        return QString::fromUtf8(kNoSoundSetText) + QStringLiteral("Sounds\u2026");
    case PlayError::TKind::SoundSet:
        return QObject::tr("The sound set %1 does not load: %2").arg(name, reason);
    case PlayError::TKind::NoOutput:
        return QObject::tr("No sound output: %1").arg(reason);
    case PlayError::TKind::File:
    case PlayError::TKind::Output:
    case PlayError::TKind::TooLong:
        break;
    }
    return name + QStringLiteral(": ") + reason;
}
