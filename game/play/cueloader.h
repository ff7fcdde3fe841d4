#pragma once
#include "cuemixer.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace orv {

// The sample rate the mixer plays at.
inline constexpr int CueRate = 44100;

// A wave file converted to what the mixer plays (16-bit stereo at CueRate);
// null for a missing or unreadable file.
std::shared_ptr<const CueBuffer> loadCueFile(const QString &file);
// The same from the bytes of a wave file.
std::shared_ptr<const CueBuffer> loadCueBytes(const QByteArray &bytes);

} // namespace orv
