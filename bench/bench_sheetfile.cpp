// .ods and .xlsx files built to exhaust the reader, and a good one: each
// refused in well under a second, with the reader's peak memory (read_MB:
// one reading in a child process, which starts with the benchmark's memory
// as it stands, the file included) far below what the files unpack to.
#include "sheetset.h"
#include "zipparts.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orv;

namespace {

const QByteArray kHead =
    R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet><table:table>)";
const QByteArray kTail = "</table:table></office:spreadsheet></office:body></office:document-content>";
const QByteArray kCell = R"(<table:table-cell office:value-type="string"><text:p>x</text:p></table:table-cell>)";

// The peak resident memory of a child that reads the file once.
double readMegabytes(const QByteArray &file)
{
    malloc_trim(0); // what the set-up freed
    const pid_t child = fork();
    if (child == 0) {
        const SheetFile::Rows r = SheetFile::read(file);
        _exit(r.rows.size() > SheetFile::MaxRows ? 1 : 0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return -1;
    return double(usage.ru_maxrss) / 1024.0;
}

void refuse(benchmark::State &state, const QByteArray &file)
{
    for (auto _ : state) {
        const SheetFile::Rows r = SheetFile::read(file);
        if (r.error.isEmpty())
            state.SkipWithError("the file was not refused");
        benchmark::DoNotOptimize(r);
    }
    state.counters["read_MB"] = readMegabytes(file);
}

// A row of text a billion times over: a few hundred bytes.
void BM_RefuseRepeatedRows(benchmark::State &state)
{
    refuse(state, zipOf({{"content.xml", kHead + R"(<table:table-row table:number-rows-repeated="1000000000">)" + kCell
                                             + "</table:table-row>" + kTail}}));
}
BENCHMARK(BM_RefuseRepeatedRows)->Unit(benchmark::kMillisecond);

// A part that unpacks to 1 GB of blanks around the sheet, from 1 MB.
void BM_RefuseGigabytePart(benchmark::State &state)
{
    QByteArray content = kHead;
    content += QByteArray(1024 * 1024 * 1024, ' ');
    const QByteArray file = zipOf({{"content.xml", content + kTail}});
    content = QByteArray();
    refuse(state, file);
}
BENCHMARK(BM_RefuseGigabytePart)->Unit(benchmark::kMillisecond);

// One cell of 15 MB text, just under the limit of a part: read whole.
void BM_ReadHugeCell(benchmark::State &state)
{
    const QByteArray file = zipOf(
        {{"content.xml", kHead + "<table:table-row><table:table-cell><text:p>" + QByteArray(15 * 1024 * 1024, 'x')
                             + "</text:p></table:table-cell></table:table-row>" + kTail}});
    for (auto _ : state) {
        const SheetFile::Rows r = SheetFile::read(file);
        benchmark::DoNotOptimize(r);
    }
    state.counters["read_MB"] = readMegabytes(file);
}
BENCHMARK(BM_ReadHugeCell)->Unit(benchmark::kMillisecond);

// Rows of text up to the limit of a part: the reader stops at row 201.
void BM_RefuseManyRowsXlsx(benchmark::State &state)
{
    const QByteArray file = [] {
        QList<QStringList> rows;
        for (int i = 0; i < 100000; ++i)
            rows << QStringList{QStringLiteral("Question %1").arg(i), "a", "b", "c", "d", "a", "BC"};
        QString error;
        return SheetFile::write(rows, SheetFile::Format::Xlsx, &error);
    }();
    refuse(state, file);
}
BENCHMARK(BM_RefuseManyRowsXlsx)->Unit(benchmark::kMillisecond);

// A good set's sheet, read and imported.
void BM_ImportFifteen(benchmark::State &state)
{
    QList<QStringList> rows{{"question", "a", "b", "c", "d", "correct", "ll"}};
    for (int n = 1; n <= 15; ++n)
        rows << QStringList{QStringLiteral("Question %1?").arg(n), "Alpha", "Beta", "Gamma", "Delta", "Beta", "AC"};
    QString error;
    const QByteArray file = SheetFile::write(rows, SheetFile::Format::Ods, &error);
    for (auto _ : state) {
        const CsvImport r = importSheet(file, SheetFile::Format::Ods);
        if (!r.ok())
            state.SkipWithError("a good sheet was refused");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ImportFifteen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
