// The marker lines of a listing as strings, for the tables of expected lines.
#pragma once

#include "format/EventLines.h"

#include <string>

inline const std::string kStart(seqfile::kTrackStartLine);
inline const std::string kEnd(seqfile::kTrackEndLine);
inline const std::string kMeasure(seqfile::kMeasureLine);
