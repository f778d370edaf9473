// The window's transport in Qt's terms: a load's end comes back through the event loop, and what
// the transport tells of becomes signals. The roll window and the list's menu share one.
#pragma once

#include "play/Transport.h"

#include <QObject>
#include <QString>

class TSongPlayer : public QObject, public Transport
{
    Q_OBJECT

public:
    explicit TSongPlayer(QObject *parent = nullptr);
    ~TSongPlayer() override; // stops the sound at once; waits for a load under way

signals:
    void StateChanged();
    void StatusChanged();
};

// What the roll's status line says of an error.
QString PlayErrorText(const PlayError &error);
// What the roll's status line says of the transport: empty for nothing.
QString TransportStatusText(const TransportStatus &status);
