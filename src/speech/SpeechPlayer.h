#pragma once

#include <QAudioDevice>
#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <optional>

class QAudioSink;
class QIODevice;
class QThread;
class QTimer;

namespace mirvak {

// Says sentences: each is synthesised on a thread of its own, block by block, and each block is
// played through the system's default audio output as soon as it is made, so the window thread
// never waits for speech. A new sentence or stop() cuts the current one off at once. Without an
// audio output the sentences are still synthesised and their signals still come, so the terminal
// behaves the same and tests can follow it.
class SpeechPlayer : public QObject {
    Q_OBJECT
public:
    explicit SpeechPlayer(QObject* parent = nullptr);
    ~SpeechPlayer() override;

    // 0 (silent) to 100 (the output's full volume), as the ear hears the steps.
    void setVolume(int percent);
    // Plays through this output from the next sentence on; a null device plays nothing (the
    // signals still come). Without a choice the system's default output of the moment is used.
    void setOutputDevice(const QAudioDevice& device);
    void say(const QString& sentence);
    void stop();
    bool isSpeaking() const { return !m_sentence.isEmpty(); }

signals:
    // The sentence went to the synthesis thread (the window thread is done with it).
    void synthesisStarted(const QString& sentence);
    // The sentence's first samples went to the audio output.
    void firstSamples(const QString& sentence);
    // Cut off by stop() or by the next sentence.
    void stopped(const QString& sentence);
    // Said to its end.
    void finished(const QString& sentence);
    // The voice could not be loaded or the synthesis failed.
    void failed(const QString& message);

private:
    void synthesizeOnThread(quint64 id, const QString& sentence);
    void takeSamples(quint64 id, const QByteArray& samples);
    void synthesisDone(quint64 id, const QString& failure);
    void openOutput(int sampleRate);
    void feedOutput();
    void closeOutput();
    void finish();

    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr; // lives on m_thread: what is invoked on it runs there
    std::atomic<quint64> m_current{0};
    QString m_sentence; // being said; empty when silent
    QByteArray m_pending; // made, not yet handed to the output
    bool m_heard = false; // the current sentence's first samples went out
    bool m_synthesized = false;
    int m_volume = 100;
    int m_sampleRate = 0;
    std::optional<QAudioDevice> m_chosenDevice;
    QAudioSink* m_sink = nullptr;
    QIODevice* m_output = nullptr;
    QTimer* m_feed = nullptr;
};

} // namespace mirvak
