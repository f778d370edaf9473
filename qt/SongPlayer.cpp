/*
 * Binds the transport to Qt. Transport callbacks are queued onto this object's event loop, and
 * observer notifications become the StateChanged and StatusChanged signals until the destructor
 * clears the observer.
 */
#include "SongPlayer.h"

#include "play/TransportTexts.h"

TSongPlayer::TSongPlayer(QObject *parent)
    : QObject(parent)
    , Transport([this](std::function<void()> call) {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    })
{
    SetObserver({[this] { emit StateChanged(); }, [this] { emit StatusChanged(); }});
}

TSongPlayer::~TSongPlayer()
{
    SetObserver({});
}

QString PlayErrorText(const PlayError &error)
{
    return QString::fromStdString(PlayErrorMessage(error));
}

QString TransportStatusText(const TransportStatus &status)
{
    return QString::fromStdString(TransportStatusMessage(status));
}
