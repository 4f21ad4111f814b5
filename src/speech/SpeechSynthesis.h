#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace mirvak {

// Turkish speech through libespeak-ng: 16-bit signed mono samples at sampleRate(). The library
// keeps one state per process, so every synthesis of the process takes turns through one lock.
class SpeechSynthesis {
public:
    // Takes each block of samples as it is made; returning false stops the synthesis there.
    using SampleSink = std::function<bool(const qint16* samples, int count)>;

    // Loads the Turkish voice on first use. Throws AppError naming the voice data package when the
    // voice cannot be loaded.
    static int sampleRate();

    // Synthesises the text block by block. Returns false when the sink stopped it. Throws AppError
    // as sampleRate() does.
    static bool synthesize(const QString& text, const SampleSink& sink);

    // The whole sentence as raw samples (little-endian 16-bit).
    static QByteArray samples(const QString& text);
};

// A WAV file's bytes around raw 16-bit mono samples.
QByteArray wavFile(const QByteArray& samples, int sampleRate);

} // namespace mirvak
