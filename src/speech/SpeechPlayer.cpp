#include "speech/SpeechPlayer.h"

#include "config/AppError.h"
#include "speech/SpeechSynthesis.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

namespace mirvak {

namespace {

// How often the output is topped up while a sentence plays.
constexpr int kFeedMs = 20;

} // namespace

SpeechPlayer::SpeechPlayer(QObject* parent) : QObject(parent) {
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("SpeechSynthesis"));
    m_worker = new QObject;
    m_worker->moveToThread(m_thread);
    m_thread->start(QThread::LowPriority);
    m_feed = new QTimer(this);
    m_feed->setInterval(kFeedMs);
    connect(m_feed, &QTimer::timeout, this, &SpeechPlayer::feedOutput);
}

SpeechPlayer::~SpeechPlayer() {
    ++m_current; // a synthesis under way stops at its next block
    m_thread->quit();
    m_thread->wait();
    delete m_worker; // its thread has stopped: nothing runs on it any more
}

void SpeechPlayer::setVolume(int percent) {
    m_volume = std::clamp(percent, 0, 100);
    if (m_sink)
        m_sink->setVolume(QAudio::convertVolume(m_volume / 100.0, QAudio::LogarithmicVolumeScale,
                                                QAudio::LinearVolumeScale));
}

void SpeechPlayer::setOutputDevice(const QAudioDevice& device) {
    stop();
    m_chosenDevice = device;
    delete m_sink;
    m_sink = nullptr;
    m_sampleRate = 0; // the output is opened again with the next sentence
}

void SpeechPlayer::say(const QString& sentence) {
    stop();
    if (sentence.isEmpty())
        return;
    const quint64 id = ++m_current;
    m_sentence = sentence;
    m_heard = false;
    m_synthesized = false;
    emit synthesisStarted(sentence);
    QMetaObject::invokeMethod(m_worker, [this, id, sentence] { synthesizeOnThread(id, sentence); });
}

void SpeechPlayer::stop() {
    ++m_current;
    m_pending.clear();
    closeOutput();
    if (m_sentence.isEmpty())
        return;
    const QString cut = std::exchange(m_sentence, QString());
    emit stopped(cut);
}

// Runs on the synthesis thread; what it makes goes back to the window thread in queued calls,
// which a later sentence makes stale (their id is no longer the current one).
void SpeechPlayer::synthesizeOnThread(quint64 id, const QString& sentence) {
    if (m_current.load() != id)
        return; // cut off before it began
    QString failure;
    try {
        const int rate = SpeechSynthesis::sampleRate();
        QMetaObject::invokeMethod(this, [this, rate] { openOutput(rate); }, Qt::QueuedConnection);
        SpeechSynthesis::synthesize(sentence, [this, id](const qint16* samples, int count) {
            if (m_current.load() != id)
                return false;
            const QByteArray block(reinterpret_cast<const char*>(samples), qsizetype(count) * 2);
            QMetaObject::invokeMethod(this, [this, id, block] { takeSamples(id, block); }, Qt::QueuedConnection);
            return true;
        });
    } catch (const AppError& error) {
        failure = error.message();
    }
    QMetaObject::invokeMethod(this, [this, id, failure] { synthesisDone(id, failure); }, Qt::QueuedConnection);
}

void SpeechPlayer::openOutput(int sampleRate) {
    if (m_sampleRate == sampleRate)
        return;
    m_sampleRate = sampleRate;
    const QAudioDevice device = m_chosenDevice.value_or(QMediaDevices::defaultAudioOutput());
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    delete m_sink;
    m_sink = new QAudioSink(device, format, this);
    setVolume(m_volume);
}

void SpeechPlayer::takeSamples(quint64 id, const QByteArray& samples) {
    if (id != m_current.load())
        return;
    if (m_sink && !m_output)
        m_output = m_sink->start();
    // Without an audio output that plays there is nowhere to keep the samples for.
    if (m_output)
        m_pending.append(samples);
    feedOutput();
    if (!m_heard) {
        m_heard = true;
        emit firstSamples(m_sentence);
    }
    if (m_output)
        m_feed->start();
}

void SpeechPlayer::feedOutput() {
    if (m_output && !m_pending.isEmpty()) {
        const qint64 room = std::min<qint64>(m_sink->bytesFree(), m_pending.size());
        const qint64 written = room > 0 ? m_output->write(m_pending.constData(), room & ~qint64(1)) : 0;
        if (written > 0)
            m_pending.remove(0, written);
    }
    // Said to the end once everything made has been handed over and the output has played it.
    if (m_synthesized && m_pending.isEmpty() && (!m_output || m_sink->state() != QAudio::ActiveState))
        finish();
}

void SpeechPlayer::synthesisDone(quint64 id, const QString& failure) {
    if (id != m_current.load())
        return;
    if (!failure.isEmpty()) {
        m_sentence.clear();
        emit failed(failure);
        return;
    }
    m_synthesized = true;
    feedOutput();
}

// What the output still holds is dropped, so that the sentence stops at once.
void SpeechPlayer::closeOutput() {
    m_feed->stop();
    if (m_sink) {
        m_sink->reset();
        m_sink->stop();
    }
    m_output = nullptr;
}

void SpeechPlayer::finish() {
    closeOutput();
    if (m_sentence.isEmpty())
        return;
    const QString said = std::exchange(m_sentence, QString());
    emit finished(said);
}

} // namespace mirvak
