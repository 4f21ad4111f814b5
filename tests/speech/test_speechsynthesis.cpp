/*
 * Checks the speech synthesizer and the command line's spoken answer. A sentence must yield loud
 * enough 16-bit samples at a rate of at least 8000, and a sink that returns false must end
 * synthesis early without spoiling the next sentence. `lookup --say` must write a WAV file with a
 * valid header, refuse a directory as its target, and name the missing voice data instead of
 * leaving a file. Two helpers read back the result: wavSeconds parses the 44-byte header and
 * loudness takes the root mean square of the samples.
 */
#include "speech/SpeechSynthesis.h"
#include "support/ProgramRun.h"
#include "support/ShopFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QtTest>

using namespace mirvak;

namespace {

// The seconds of sound a WAV file holds, after checking that it is the 16-bit mono PCM the
// terminal writes; -1 when it is not.
double wavSeconds(const QByteArray& wav) {
    // Only the canonical 44-byte layout passes: RIFF chunk, the WAVE form with its "fmt " chunk at
    // offset 12, and the "data" chunk at 36. Any other chunk order yields -1.
    if (wav.size() < 44 || !wav.startsWith("RIFF") || wav.mid(8, 8) != "WAVEfmt " || wav.mid(36, 4) != "data")
        return -1;
    // Little-endian reads at byte offsets into the header; the size check above keeps every offset
    // used below inside the buffer.
    const auto le16 = [&wav](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    const auto le32 = [&wav](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    // Format tag 1 (PCM), one channel and 16 bits per sample. The data size at 40 must cover
    // exactly the bytes after the header, and the RIFF size at 4 everything after the first 8
    // bytes, so a truncated or padded file gives -1.
    if (le16(20) != 1 || le16(22) != 1 || le16(34) != 16 || le32(40) != quint32(wav.size() - 44) ||
        le32(4) != quint32(wav.size() - 8))
        return -1;
    // Data bytes, over two bytes a sample, over the sample rate at offset 24: for example 32000
    // bytes at 16000 Hz give 1.0 second.
    return double(le32(40)) / 2 / le32(24);
}

// How loud the samples are on average: speech, not silence.
double loudness(const QByteArray& samples) {
    double sum = 0;
    // An odd trailing byte is ignored; with no whole sample the result is 0 rather than a division
    // by zero.
    const qsizetype count = samples.size() / 2;
    for (qsizetype i = 0; i < count; ++i) {
        // Each sample is read as signed 16-bit little-endian, the layout the WAV check demands.
        const double s = qFromLittleEndian<qint16>(samples.constData() + 2 * i);
        sum += s * s;
    }
    // Root mean square: a constant ±1000 signal gives 1000, silence gives 0.
    return count ? std::sqrt(sum / double(count)) : 0;
}

} // namespace

class TestSpeechSynthesis : public QObject {
    Q_OBJECT

private slots:
    void aSentenceBecomesSpeech();
    void theSinkStopsTheSynthesis();
    void theCommandLineWritesWhatTheTerminalSays();
    void theCommandLineRefusesWhatIsNoRegularFile();
    void aMissingVoiceIsNamed();
};

void TestSpeechSynthesis::aSentenceBecomesSpeech() {
    // The samples are 16-bit, two bytes each, so size()/2 is the sample count, and more samples
    // than the rate means more than one second.
    const QByteArray samples = SpeechSynthesis::samples(QStringLiteral("Seksen dört lira elli kuruş."));
    const int rate = SpeechSynthesis::sampleRate();
    QVERIFY(rate >= 8000);
    QVERIFY2(samples.size() / 2 > rate, "at least a second of speech");
    // On a full scale of 32767, an RMS above 500 tells speech from silence.
    QVERIFY(loudness(samples) > 500);
    const QByteArray wav = wavFile(samples, rate);
    // The header's duration must equal the sample count over the rate exactly, so wavFile is
    // expected to add nothing to the samples but the header.
    QCOMPARE(wavSeconds(wav), double(samples.size()) / 2 / rate);
}

void TestSpeechSynthesis::theSinkStopsTheSynthesis() {
    int blocks = 0;
    // The sink gets each block of samples with its count and returns whether to go on. Here it
    // says yes to the first block and no to the second, so exactly two blocks arrive and
    // synthesize reports an incomplete run.
    const bool complete = SpeechSynthesis::synthesize(
        QStringLiteral("Bin dört yüz altmış beş lira doksan kuruş. Fiyat bilgisi yok, lütfen görevliye sorunuz."),
        [&blocks](const qint16*, int) { return ++blocks < 2; });
    QVERIFY(!complete);
    QCOMPARE(blocks, 2);
    // The next sentence is whole again.
    QVERIFY(SpeechSynthesis::synthesize(QStringLiteral("Elli kuruş."), [](const qint16*, int) { return true; }));
}

void TestSpeechSynthesis::theCommandLineWritesWhatTheTerminalSays() {
    test::WorkingDir dir;
    test::writeShop(test::lookupShop());
    const test::ProgramRun run = test::runProgram(
        QStringLiteral(MIRVAK_CLI),
        {QStringLiteral("lookup"), QStringLiteral("--say"), QStringLiteral("out.wav"), QStringLiteral("8690000000011")});
    QCOMPARE(run.exitCode, 0);
    // Both the screen line and the spoken sentence go to standard output, which is printed when a
    // check fails.
    QVERIFY2(run.out.contains(QStringLiteral("screen: KIRMIZI ELMA | KG | ₺24,90")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("say: Kırmızı elma, kilosu: yirmi dört lira doksan kuruş.\n")), qPrintable(run.out));
    QFile wav(QStringLiteral("out.wav"));
    QVERIFY(wav.open(QIODevice::ReadOnly));
    // At least a second of audio, in a file that passes the header check.
    QVERIFY(wavSeconds(wav.readAll()) >= 1.0);
    // Hidden files are listed too, so a dot-named temporary whose name contains out.wav would also
    // match the filter and fail the comparison.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("out.wav")),
             QStringList{QStringLiteral("out.wav")}); // no temporary file left beside it

    const test::ProgramRun notFound = test::runProgram(
        QStringLiteral(MIRVAK_CLI),
        {QStringLiteral("lookup"), QStringLiteral("--say"), QStringLiteral("out.wav"), QStringLiteral("YOKBÖYLEBİRŞEY")});
    // An unknown barcode is no error: the exit code stays 0 and the not-found sentence is said.
    QCOMPARE(notFound.exitCode, 0);
    QVERIFY2(notFound.out.contains(QStringLiteral("say: Ürün tanımlı değil.\n")), qPrintable(notFound.out));
}

void TestSpeechSynthesis::theCommandLineRefusesWhatIsNoRegularFile() {
    test::WorkingDir dir;
    test::writeShop(test::lookupShop());
    // A directory stands where the WAV file should go; the command must fail with its message and
    // leave the directory in place.
    QVERIFY(QDir().mkdir(QStringLiteral("folder.wav")));
    const test::ProgramRun run = test::runProgram(
        QStringLiteral(MIRVAK_CLI),
        {QStringLiteral("lookup"), QStringLiteral("--say"), QStringLiteral("folder.wav"), QStringLiteral("8690000000011")});
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.err.contains(QStringLiteral("normal bir dosya değil")), qPrintable(run.err));
    QVERIFY(QFileInfo(QStringLiteral("folder.wav")).isDir());
}

// Without the voice data the command says which package is missing instead of failing blindly.
void TestSpeechSynthesis::aMissingVoiceIsNamed() {
    test::WorkingDir dir;
    test::writeShop(test::lookupShop());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child process looks for the espeak-ng voice data in the working directory, which holds
    // only the shop.
    environment.insert(QStringLiteral("ESPEAK_DATA_PATH"), dir.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    // This overload runs the prepared process, so its environment and working directory apply.
    const test::ProgramRun run = test::runProgram(
        process, QStringLiteral(MIRVAK_CLI),
        {QStringLiteral("lookup"), QStringLiteral("--say"), QStringLiteral("out.wav"), QStringLiteral("8690000000011")});
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.err.contains(QStringLiteral("espeak-ng-data")), qPrintable(run.err));
    // A failed synthesis leaves no output file behind.
    QVERIFY(!QFile::exists(QStringLiteral("out.wav")));
}

QTEST_GUILESS_MAIN(TestSpeechSynthesis)
#include "test_speechsynthesis.moc"
