// Spreadsheet import: a sheet of 10,000 rows must be refused (a set has
// fifteen questions) in well under 100 ms; a good sheet's whole import; and
// a sheet just under the 16 MB limit (fifteen questions, then empty rows, as
// a spreadsheet pads a sheet) with the process's peak memory, which must
// stay under 50 MB.
#include "csvset.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace orv;

namespace {

QByteArray sheet(int rows)
{
    QByteArray out = "question,a,b,c,d,correct,ll\r\n";
    for (int n = 1; n <= rows; ++n)
        out += "\"Question " + QByteArray::number(n) + ", which of \"\"these\"\" is right?\",Alpha,Beta,Gamma,Delta,"
               + (n % 2 ? "Beta,AC" : "D,") + "\r\n";
    return out;
}

// Fifteen questions, then empty rows up to size bytes.
QByteArray padded(qsizetype size, const QByteArray &emptyRow)
{
    QByteArray out = sheet(15);
    out.reserve(size);
    while (out.size() + emptyRow.size() <= size)
        out += emptyRow;
    return out;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_RefuseTenThousandRows(benchmark::State &state)
{
    const QByteArray bytes = sheet(10000);
    for (auto _ : state) {
        const CsvImport r = importCsv(bytes);
        if (r.ok() || !r.report.text().contains(QLatin1String("rows that are not empty")))
            state.SkipWithError("the sheet was not refused for its 10,000 questions");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_RefuseTenThousandRows)->Unit(benchmark::kMillisecond);

void BM_ImportFifteen(benchmark::State &state)
{
    const QByteArray bytes = sheet(15);
    for (auto _ : state) {
        const CsvImport r = importCsv(bytes);
        if (!r.ok())
            state.SkipWithError("a good sheet was refused");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ImportFifteen)->Unit(benchmark::kMicrosecond);

// The peak is the process's: the sheet's own 16 MB and the import together.
void importPadded(benchmark::State &state, qsizetype size, const QByteArray &emptyRow)
{
    const QByteArray bytes = padded(size, emptyRow);
    for (auto _ : state) {
        const CsvImport r = importCsv(bytes);
        if (!r.ok())
            state.SkipWithError("the padded sheet was refused");
        benchmark::DoNotOptimize(r);
    }
    const double peak = peakMegabytes();
    state.counters["peak_MB"] = peak;
    state.counters["sheet_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
    if (peak >= 50)
        state.SkipWithError(qPrintable(QStringLiteral("peak memory is %1 MB, not under 50").arg(peak)));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_SixteenMegabyteSheet(benchmark::State &state)
{
    importPadded(state, CsvTable::MaxBytes - 1, ",,,,,,\r\n");
}
BENCHMARK(BM_SixteenMegabyteSheet)->Unit(benchmark::kMillisecond);

void BM_MillionEmptyRows(benchmark::State &state) { importPadded(state, 8 * 1000 * 1000, ",,,,,,\n"); }
BENCHMARK(BM_MillionEmptyRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
