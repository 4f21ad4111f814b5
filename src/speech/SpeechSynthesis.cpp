/*
 * Wraps the process-wide espeak-ng state behind one mutex: the engine is loaded once, on first
 * use, and the outcome is cached, and every call takes the lock before touching it. Synthesis runs
 * synchronously on the calling thread; the library's C callback finds the caller's sink through
 * the per-call Run passed as user data and hands each block to it. samples gathers a whole
 * sentence as little-endian bytes, and wavFile wraps such bytes in a 44-byte header.
 */
#include "speech/SpeechSynthesis.h"

#include "config/AppError.h"

#include <QtEndian>
#include <espeak-ng/espeak_ng.h>

#include <mutex>

namespace mirvak {

namespace {

// Blocks of about this many milliseconds reach the sink: small enough that playing starts soon.
constexpr int kBlockMs = 60;
// A little slower than the library's 175 words a minute: prices are heard once, often by ear only.
constexpr int kWordsPerMinute = 160;

// A function-local static, so the mutex exists before its first use from any thread.
std::mutex& engineLock() {
    static std::mutex lock;
    return lock;
}

// One synthesis's state: stopped records that the sink refused a block, so later callbacks end at
// once and synthesize reports false.
struct Run {
    const SpeechSynthesis::SampleSink* sink;
    bool stopped = false;
};

int takeSamples(short* samples, int count, espeak_EVENT* events) {
    Run* run = static_cast<Run*>(events->user_data);
    // Returning 1 asks the library to stop, 0 to go on; a null sample pointer or a missing Run
    // returns 0 and just lets the run end.
    if (!run || !samples || run->stopped)
        return run && run->stopped ? 1 : 0;
    if (count > 0 && !(*run->sink)(reinterpret_cast<const qint16*>(samples), count)) {
        run->stopped = true;
        return 1;
    }
    return 0;
}

QString statusText(espeak_ng_STATUS status) {
    // Zero-filled, so the text is terminated even when no message is written.
    char buffer[256] = {};
    espeak_ng_GetStatusCodeMessage(status, buffer, sizeof buffer);
    return QString::fromLocal8Bit(buffer);
}

// The engine as loaded once: its sample rate, or why it could not be loaded. Called under the lock.
struct Engine {
    int sampleRate = 0;
    QString failure;
};

const Engine& engine() {
    // The lambda runs once per process under C++ static initialisation, so a failed load is never
    // retried: every later call throws the same cached message.
    static const Engine loaded = [] {
        Engine e;
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        espeak_ng_ClearErrorContext(&context);
        // Each step runs only if the previous one succeeded, so the status in the message is the
        // first one that failed.
        if (status == ENS_OK)
            status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kBlockMs, nullptr);
        if (status == ENS_OK)
            status = espeak_ng_SetVoiceByName("tr");
        if (status != ENS_OK) {
            e.failure = QStringLiteral("Türkçe ses yüklenemedi (espeak-ng-data paketi kurulu mu?): ") +
                        statusText(status);
            return e;
        }
        espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
        espeak_SetSynthCallback(takeSamples);
        e.sampleRate = espeak_ng_GetSampleRate();
        return e;
    }();
    return loaded;
}

const Engine& loadedEngine() {
    // Turns the cached failure into an exception for every caller, leaving the successful engine
    // as the only result returned.
    const Engine& e = engine();
    if (!e.failure.isEmpty())
        throw AppError(e.failure);
    return e;
}

void putLe32(QByteArray& bytes, quint32 value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

void putLe16(QByteArray& bytes, quint16 value) {
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

} // namespace

int SpeechSynthesis::sampleRate() {
    const std::lock_guard<std::mutex> hold(engineLock());
    return loadedEngine().sampleRate;
}

bool SpeechSynthesis::synthesize(const QString& text, const SampleSink& sink) {
    const std::lock_guard<std::mutex> hold(engineLock());
    loadedEngine();
    Run run{&sink};
    const QByteArray utf8 = text.toUtf8();
    // The size includes the terminating NUL; synthesis starts at character 0 and reads the text as
    // UTF-8.
    const espeak_ng_STATUS status = espeak_ng_Synthesize(utf8.constData(), std::size_t(utf8.size()) + 1, 0,
                                                         POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &run);
    // A stop asked for by the sink can come back as a non-OK status; that is not a failure.
    if (status != ENS_OK && status != ENS_SPEECH_STOPPED && !run.stopped)
        throw AppError(QStringLiteral("Konuşma üretilemedi: ") + statusText(status));
    return !run.stopped;
}

QByteArray SpeechSynthesis::samples(const QString& text) {
    QByteArray pcm;
    synthesize(text, [&pcm](const qint16* samples, int count) {
        for (int i = 0; i < count; ++i)
            putLe16(pcm, quint16(samples[i]));
        return true;
    });
    return pcm;
}

// Worked example at 22050 Hz: bytesPerSecond is 22050 × 1 × 16 / 8 = 44100 and the block align is
// 2 bytes; the RIFF size is 36 plus the data, which is the file's length minus 8.
QByteArray wavFile(const QByteArray& samples, int sampleRate) {
    constexpr quint16 kChannels = 1;
    constexpr quint16 kBitsPerSample = 16;
    const quint32 bytesPerSecond = quint32(sampleRate) * kChannels * kBitsPerSample / 8;
    QByteArray wav;
    wav.reserve(44 + samples.size());
    wav.append("RIFF");
    putLe32(wav, quint32(36 + samples.size()));
    wav.append("WAVEfmt ");
    // The fmt chunk is 16 bytes long for plain PCM.
    putLe32(wav, 16);
    putLe16(wav, 1); // PCM
    putLe16(wav, kChannels);
    putLe32(wav, quint32(sampleRate));
    putLe32(wav, bytesPerSecond);
    putLe16(wav, kChannels * kBitsPerSample / 8);
    putLe16(wav, kBitsPerSample);
    wav.append("data");
    putLe32(wav, quint32(samples.size()));
    wav.append(samples);
    return wav;
}

} // namespace mirvak
