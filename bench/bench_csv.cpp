// Spreadsheet import: a sheet of 10,000 rows must be refused (a set has
// fifteen questions) in well under 100 ms; and a good sheet's whole import.
#include "csvset.h"

#include <QFile>
#include <benchmark/benchmark.h>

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

void BM_RefuseTenThousandRows(benchmark::State &state)
{
    const QByteArray bytes = sheet(10000);
    for (auto _ : state) {
        const CsvImport r = importCsv(bytes);
        if (r.ok() || r.questions.size() != 10000)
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

} // namespace

BENCHMARK_MAIN();
