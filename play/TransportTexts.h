// What a view's status line says of the transport and of an error of the sound, in UTF-8: the same
// words in every view.
#pragma once

#include "PlayError.h"
#include "Transport.h"

#include <string>

// An error of the sound, as the roll's status line tells it.
std::string PlayErrorMessage(const PlayError &error);
// The status line: "Loading sounds…", an error, the sound set chosen; empty for nothing.
std::string TransportStatusMessage(const TransportStatus &status);
