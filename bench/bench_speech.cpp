// Spoken prices on the 2,000-card demo shop, through the real main window (offscreen, no audio
// output: the samples are made as on a terminal and handed to nowhere):
//
//   PriceOnScreen/speech_off  Enter in the entry field until the new price is painted
//   PriceOnScreen/speech_on   the same with SesliFiyat=1: the speech must not delay the price
//   PriceOnScreen/speech_off_after_synthesis  speech off, but a sentence synthesised between two
//                             scans as the voice does: what the synthesis alone leaves behind (the
//                             processor's caches filled with the voice's data)
//   EnterToFirstSample        Enter until the first samples of the spoken answer are ready for
//                             the audio output
//
// Every case reports its median and 99th percentile (p50_us, p99_us) and the window thread's
// processor time (cpu_p50_us, cpu_p99_us). Each sentence is let run to its end between two
// iterations (untimed), as between two customers.

#include "app/WindowSet.h"
#include "config/ErrorBox.h"
#include "data/demo/DemoDatabase.h"
#include "main/Anaform1.h"
#include "main/CurrencyEdit.h"
#include "speech/SpeechSynthesis.h"
#include "speech/TerminalVoice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using mirvak::bench::Samples;
using mirvak::bench::Stopwatch;

QString g_demoDir;
// Two products of the demo, scanned in turn so that every Enter changes the price.
const QString kTexts[] = {QStringLiteral("TORKU BANADA"), QStringLiteral("NESCAFE GOLD 2")};
const QString kSentence =
    QStringLiteral("Torku banada kakaolu fındık kreması üç yüz yetmiş gram: yetmiş dokuz lira doksan kuruş.");

// The price box's first paint after Enter ends the sample: the moment the new price is drawn,
// whatever the window thread does after it.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* watched) { watched->installEventFilter(this); }
    void start() { m_start.emplace(); m_painted = false; }
    bool painted() const { return m_painted; }
    void report(Samples& samples) const { samples.add(m_wallMicros, m_cpuMicros); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_start && !m_painted) {
            m_wallMicros = m_start->wallMicros();
            m_cpuMicros = m_start->cpuMicros();
            m_painted = true;
        }
        return false;
    }

private:
    std::optional<Stopwatch> m_start;
    bool m_painted = false;
    double m_wallMicros = 0;
    double m_cpuMicros = 0;
};

// The terminal on the demo shop, speaking or not, shown offscreen.
struct Terminal {
    explicit Terminal(bool speaking) {
        QDir::setCurrent(g_demoDir);
        QFile settings(settingsDir.filePath(QStringLiteral("mirvak.INI")));
        settings.open(QIODevice::WriteOnly);
        settings.write(speaking ? "[Param]\r\nSesliFiyat=1\r\n" : "[Param]\r\nSesliFiyat=0\r\n");
        settings.close();
        windows = std::make_unique<mirvak::WindowSet>(settings.fileName());
        windows->BarkodForm1->show();
        QApplication::processEvents();
        entry = windows->BarkodForm1->findChild<QLineEdit*>(QStringLiteral("cxEdit1"));
        price = windows->BarkodForm1->findChild<mirvak::CurrencyEdit*>(QStringLiteral("cxCurrencyEdit6"));
    }

    // Types the text and presses Enter, as a scanner does.
    void scan(const QString& text) {
        entry->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(entry, &enter);
    }

    // Lets the sentence under way end, so that the next sample starts from a silent terminal.
    void waitForSilence() {
        if (!windows->voice)
            return;
        while (windows->voice->player().isSpeaking())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    QTemporaryDir settingsDir;
    std::unique_ptr<mirvak::WindowSet> windows;
    QLineEdit* entry = nullptr;
    mirvak::CurrencyEdit* price = nullptr;
};

enum class Voice { Off, OffAfterSynthesis, On };

void BM_PriceOnScreen(benchmark::State& state, Voice voice) {
    Terminal terminal(voice == Voice::On);
    PaintWatch watch(terminal.price);
    Samples samples;
    int turn = 0;
    for (auto _ : state) {
        const QString text = kTexts[turn++ % 2];
        const double before = terminal.price->value();
        watch.start();
        terminal.scan(text);
        while (!watch.painted())
            QApplication::processEvents();
        watch.report(samples);
        if (terminal.price->value() == before) {
            state.SkipWithError("the price did not change");
            break;
        }
        state.PauseTiming();
        terminal.waitForSilence();
        if (voice == Voice::OffAfterSynthesis)
            benchmark::DoNotOptimize(mirvak::SpeechSynthesis::samples(kSentence));
        state.ResumeTiming();
    }
    samples.report(state);
}

void BM_EnterToFirstSample(benchmark::State& state) {
    Terminal terminal(true);
    mirvak::SpeechPlayer& player = terminal.windows->voice->player();
    bool heard = false;
    QObject::connect(&player, &mirvak::SpeechPlayer::firstSamples, &player, [&heard] { heard = true; });
    Samples samples;
    int turn = 0;
    for (auto _ : state) {
        heard = false;
        const Stopwatch start;
        terminal.scan(kTexts[turn++ % 2]);
        while (!heard)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        samples.add(start);
        state.PauseTiming();
        terminal.waitForSilence();
        state.ResumeTiming();
    }
    samples.report(state);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.multimedia*=false");
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    mirvak::setBoxHook([](const mirvak::BoxRequest&) { return QMessageBox::Ok; });
    QTemporaryDir demoDir;
    mirvak::DemoOptions options;
    options.directory = demoDir.path();
    mirvak::createDemoDatabase(options);
    g_demoDir = demoDir.path();

    benchmark::RegisterBenchmark("PriceOnScreen/speech_off", BM_PriceOnScreen, Voice::Off)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(200);
    benchmark::RegisterBenchmark("PriceOnScreen/speech_off_after_synthesis", BM_PriceOnScreen, Voice::OffAfterSynthesis)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(200);
    benchmark::RegisterBenchmark("PriceOnScreen/speech_on", BM_PriceOnScreen, Voice::On)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(200);
    benchmark::RegisterBenchmark("EnterToFirstSample", BM_EnterToFirstSample)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(100);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
