#include "SongPlayer.h"

#include <QFile>
#include <QFileInfo>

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
    const QString name = QFile::decodeName(QByteArray::fromStdString(error.Name));
    const QString reason = QString::fromLocal8Bit(QByteArray::fromStdString(error.Reason));
    switch (error.Kind) {
    case PlayError::TKind::NoSoundSet:
        return QString::fromUtf8(kNoSoundSetText) + QStringLiteral("Sounds\u2026");
    case PlayError::TKind::SoundSet:
        return QObject::tr("The sound set %1 does not load: %2").arg(name, reason);
    case PlayError::TKind::NoOutput:
        return QObject::tr("No sound output: %1").arg(reason);
    case PlayError::TKind::Refused:
        return QObject::tr("The song does not play: %1").arg(reason);
    case PlayError::TKind::NoSound:
        return QString::fromUtf8(kNoSoundText) + reason;
    case PlayError::TKind::TooLong:
        break;
    }
    return name + QStringLiteral(": ") + reason;
}

QString TransportStatusText(const TransportStatus &status)
{
    switch (status.Kind) {
    case TransportStatus::TKind::None:
        break;
    case TransportStatus::TKind::Loading:
        return QObject::tr("Loading sounds\u2026");
    case TransportStatus::TKind::Failed:
        return status.Error ? PlayErrorText(*status.Error) : QString();
    case TransportStatus::TKind::Chosen:
        return QObject::tr("Sounds: %1")
            .arg(QFileInfo(QFile::decodeName(QByteArray::fromStdString(status.SoundSet)))
                     .fileName());
    }
    return {};
}
