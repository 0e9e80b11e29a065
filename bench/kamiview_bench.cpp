// Kamiview's performance figures, with Google Benchmark: a pagination pass over the generated
// corpora, the wait for the first picture, rebuilding the grid, a zoom step and printing to PDF,
// on the real fonts at the default printer's geometry (the private test CUPS server's KV600 when
// run by bench/compare).  Peak memory is reported as the counter peak_MB (the process's maximum
// resident size; bench/compare runs every case in a process of its own).
//
// The corpora come from ../shared/bench/gen_corpus.py; KAMIVIEW_CORPUS names their folder.

#include "PrevBox/notation/AozoraText.h"
#include "PrevBox/PrevBox.h"
#include "PrevBox/Typesetting.h"
#include "platform/printer/PdfFileBackend.h"
#include "platform/printer/Printer.h"
#include "platform/text/Encodings.h"
#include "platform/text/MissingGlyphs.h"
#include "platform/text/TextFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace {

std::string CorpusPath(const std::string& name)
{
    const char* folder = std::getenv("KAMIVIEW_CORPUS");
    return std::string(folder ? folder : "/tmp/perfdata") + "/" + name;
}

// The file as the window opens it (its encoding detected), read once per process.
const TextDocument& Document(const std::string& name)
{
    static std::map<std::string, TextDocument> documents;
    auto& document = documents[name];
    if (document.Text.empty())
        document = ReadTextFile(QString::fromStdString(CorpusPath(name)));
    return document;
}

const std::string& Corpus(const std::string& name)
{
    return Document(name).Text;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A box that notes when its first picture is built.
class TimedBox : public TPreviewBox {
public:
    void BuildImage(int firstPage, int imageIndex) override
    {
        TPreviewBox::BuildImage(firstPage, imageIndex);
        if (firstImageMs < 0)
            firstImageMs = static_cast<double>(sinceStart.nsecsElapsed()) / 1e6;
    }
    QElapsedTimer sinceStart;
    double firstImageMs = -1;
};

// A full pass: Text assigned until OnPreviewed.  Arguments: pages per sheet, line-number digits;
// `typesetting`: line breaking, vertical writing.
void Paginate(benchmark::State& state, const std::string& corpus, const Typesetting& typesetting)
{
    const TextDocument& document = Document(corpus);
    const std::string& text = document.Text;
    const CodePage& encoding = *document.Code;
    TimedBox box;
    box.SetColumn(4);
    box.SetRow(2);
    box.SetPrintOption(7);
    box.SetPartition(static_cast<int>(state.range(0)));
    box.SetLineNumber(static_cast<int>(state.range(1)));
    SetTypesetting(box.Document(), typesetting);
    double firstImageMs = 0;
    for (auto _ : state) {
        box.firstImageMs = -1;
        box.sinceStart.start();
        box.SetDocument(text, encoding);
        firstImageMs += box.firstImageMs;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(box.PageCount()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pages"] = box.PageCount();
    state.counters["first_image_ms"] = firstImageMs / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = PeakMegabytes();
}

// One line of `state.range(0)` MiB of ASCII (a minified file), laid out across or, with
// `vertical`, down columns, where the whole line is one turned run: both linear in its length.
void PaginateOneLine(benchmark::State& state, bool vertical)
{
    const std::string piece = "function(a,b){return a+b;} var x=12; ";
    std::string line;
    while (line.size() < static_cast<size_t>(state.range(0)) << 20U)
        line += piece;
    line += "\r\n";
    Typesetting typesetting;
    typesetting.Vertical = vertical;
    TPreviewBox box;
    SetTypesetting(box.Document(), typesetting);
    for (auto _ : state)
        box.SetDocument(line, CodePage::Ansi());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
    state.counters["pages"] = box.PageCount();
}

// A log that grew: the 10 MiB Shift-JIS corpus read again with about 1 KiB more at its end, laid
// out on from its last page (RefreshDocument), beside a whole pass of the same text.  Argument:
// 1 to lay it out on, 0 for the whole pass.
void GrownText(benchmark::State& state)
{
    const TextDocument& document = Document("sjis_10mb.txt");
    std::string grown = document.Text;
    while (grown.size() < document.Text.size() + 1024)
        grown += "appended log line of the benchmark\r\n";
    const CodePage& encoding = *document.Code;
    TPreviewBox box;
    box.SetColumn(4);
    box.SetRow(2);
    for (auto _ : state) {
        state.PauseTiming();
        box.SetDocument(document.Text, encoding);
        state.ResumeTiming();
        if (state.range(0) == 1)
            box.RefreshDocument(grown, encoding);
        else
            box.SetDocument(grown, encoding);
    }
    state.counters["pages"] = box.PageCount();
}

// Recognising the encoding of a corpus file's bytes, as opening it does.
void Detect(benchmark::State& state, const std::string& corpus)
{
    std::ifstream file(CorpusPath(corpus), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (auto _ : state)
        benchmark::DoNotOptimize(DetectEncoding(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Opening a corpus file as the command line does: reading, recognising the encoding, decoding
// and making the line ends CR LF.
void Read(benchmark::State& state, const std::string& corpus)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadTextFile(QString::fromStdString(CorpusPath(corpus))));
}

// Looking for characters no installed face has, as printing does before each job.
void MissingCharacters(benchmark::State& state, const std::string& corpus)
{
    const TextDocument& document = Document(corpus);
    TFont font;
    font.Name = "IPAGothic";
    font.Charset = SHIFTJIS_CHARSET;
    for (auto _ : state)
        benchmark::DoNotOptimize(CharactersWithoutAFace(font, *document.Code, document.Text));
}

// Reading a text as the 青空文庫 notation, on its own: the whole text once (its blocks, headings,
// notes), then every line as the layout asks for it.
void ReadAozora(benchmark::State& state, const std::string& corpus)
{
    const TextDocument& document = Document(corpus);
    const std::string& text = document.Text;
    for (auto _ : state) {
        const AozoraText notation(text, *document.Code);
        for (size_t at = 0; at < text.size();) {
            const AozoraText::LineAt line = notation.LineOf(text.data() + at);
            benchmark::DoNotOptimize(line.Line.get());
            const size_t end = text.find("\r\n", at);
            at = end == std::string::npos ? text.size() : end + 2;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The printer snapshot every pass takes, on its own.
void Snapshot(benchmark::State& state)
{
    TPreviewBox box;
    for (auto _ : state)
        box.ReadPrinterMetrics();
}

// Rebuilding a grid of Column x Row pictures at Ratio 100 (arguments: columns, rows), and painting
// what a 1600 x 1200 box shows of it, as the screen would.
void UpdateGrid(benchmark::State& state)
{
    TPreviewBox box;
    box.resize(1600, 1200);
    box.show();
    box.SetColumn(static_cast<int>(state.range(0)));
    box.SetRow(static_cast<int>(state.range(1)));
    box.SetPrintOption(7);
    box.SetText(Corpus("sjis_10mb.txt"));
    box.SetRatio(100);
    for (auto _ : state) {
        box.UpdatePreview();
        benchmark::DoNotOptimize(box.grab());
    }
    state.counters["images"] = box.ImageCount();
    state.counters["peak_MB"] = PeakMegabytes();
}

// One zoom step on a 4 x 2 grid, the visible pictures painted.
void Zoom(benchmark::State& state)
{
    TPreviewBox box;
    box.resize(1600, 1200);
    box.show();
    box.SetColumn(4);
    box.SetRow(2);
    box.SetText(Corpus("sjis_10mb.txt"));
    int ratio = 20;
    for (auto _ : state) {
        ratio = ratio == 20 ? 30 : 20;
        box.SetRatio(ratio);
        benchmark::DoNotOptimize(box.grab());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Documents opened one after another with the grid changed between them, as a user working
// through a folder does: the counter growth_MB is the resident memory the rounds after the
// first 100 add, which should stay near zero.
void DocumentRounds(benchmark::State& state)
{
    std::string small;
    std::string large;
    for (int line = 1; line <= 400; ++line)
        (line <= 40 ? small : large) += std::to_string(line) + "\r\n";
    large = small + large;
    TPreviewBox box;
    box.resize(1600, 1200);
    box.show();
    int round = 0;
    double afterHundred = 0;
    for (auto _ : state) {
        ++round;
        box.SetText(round % 2 ? large : small);
        box.SetColumn(1 + round % 6);
        box.SetRow(1 + round % 3);
        if (round == 100)
            afterHundred = ResidentMegabytes();
    }
    state.counters["growth_MB"] = round > 100 ? ResidentMegabytes() - afterHundred : 0;
    state.counters["peak_MB"] = PeakMegabytes();
}

// Printing the whole Shift-JIS corpus into a PDF file, as kamiview --pdf does.
void PrintPdf(benchmark::State& state)
{
    QTemporaryDir folder;
    SetPrinterBackend(std::make_unique<PdfFilePrinterBackend>(folder.filePath(QStringLiteral("out.pdf"))));
    TPreviewBox box;
    box.SetColumn(1);
    box.SetRow(1);
    box.SetPrintOption(7);
    box.SetText(Corpus("sjis_10mb.txt"));
    for (auto _ : state)
        box.Print(1);
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(box.PageCount()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = PeakMegabytes();
    SetPrinterBackend(nullptr);
}

Typesetting KinsokuOn()
{
    Typesetting typesetting;
    typesetting.Kinsoku = true;
    return typesetting;
}

Typesetting TypesetOn()
{
    Typesetting typesetting;
    typesetting.Typeset = true;
    return typesetting;
}

Typesetting AozoraOn()
{
    Typesetting typesetting;
    typesetting.Aozora = true;
    return typesetting;
}

Typesetting VerticalOn()
{
    Typesetting typesetting;
    typesetting.Vertical = true;
    return typesetting;
}

void RegisterAll()
{
    for (const char* corpus : {"sjis_10mb.txt", "ascii_10mb.txt", "longline_1mb.txt", "ascii_1mb_lines.txt", "utf8_10mb.txt",
                               "eucjp_10mb.txt"}) {
        benchmark::RegisterBenchmark((std::string("Paginate/") + corpus).c_str(), Paginate, std::string(corpus), Typesetting{})
            ->Args({1, 0})
            ->Args({2, 0})
            ->Args({1, 5})
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
    }
    for (const char* corpus : {"sjis_10mb.txt", "utf8_10mb.txt", "eucjp_10mb.txt"}) {
        benchmark::RegisterBenchmark((std::string("PaginateKinsoku/") + corpus).c_str(), Paginate, std::string(corpus),
                                     KinsokuOn())
            ->Args({1, 0})
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
    }
    benchmark::RegisterBenchmark("Paginate/aozora_1mb.txt", Paginate, std::string("aozora_1mb.txt"), Typesetting{})
        ->Args({1, 0})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("PaginateAozora/aozora_1mb.txt", Paginate, std::string("aozora_1mb.txt"), AozoraOn())
        ->Args({1, 0})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("ReadAozora/aozora_1mb.txt", ReadAozora, std::string("aozora_1mb.txt"))
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("PaginateTypeset/sjis_10mb.txt", Paginate, std::string("sjis_10mb.txt"), TypesetOn())
        ->Args({1, 0})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("PaginateVertical/sjis_10mb.txt", Paginate, std::string("sjis_10mb.txt"), VerticalOn())
        ->Args({1, 0})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    for (const bool vertical : {false, true}) {
        benchmark::RegisterBenchmark(vertical ? "PaginateOneLine/vertical" : "PaginateOneLine/across", PaginateOneLine, vertical)
            ->Arg(1)
            ->Arg(50)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    for (const char* corpus : {"sjis_10mb.txt", "utf8_10mb.txt", "eucjp_10mb.txt", "ascii_10mb.txt"})
        benchmark::RegisterBenchmark((std::string("Detect/") + corpus).c_str(), Detect, std::string(corpus))->Unit(benchmark::kMillisecond);
    for (const char* corpus : {"sjis_10mb.txt", "ascii_10mb.txt"}) {
        benchmark::RegisterBenchmark((std::string("Read/") + corpus).c_str(), Read, std::string(corpus))->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("MissingCharacters/") + corpus).c_str(), MissingCharacters, std::string(corpus))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Snapshot", Snapshot)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GrownText", GrownText)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("UpdateGrid", UpdateGrid)->Args({4, 2})->Args({16, 16})->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("Zoom", Zoom)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PrintPdf", PrintPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("DocumentRounds", DocumentRounds)->Unit(benchmark::kMillisecond)->Iterations(1000);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
