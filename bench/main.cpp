// The main of every benchmark program: runs the benchmarks as Google Benchmark's own main
// does, and ends with 1 when a benchmark stopped with an error (a check of its work failed),
// so that `make bench` fails then too; Google Benchmark's own main ends with 0.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <vector>

namespace {

// The console's report (coloured on a terminal, as by default), counting the runs that
// stopped with an error.
class ErrorCountingReporter : public benchmark::ConsoleReporter {
public:
    ErrorCountingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            errors_ += run.error_occurred ? 1 : 0;
        ConsoleReporter::ReportRuns(runs);
    }
    int Errors() const { return errors_; }

private:
    int errors_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Errors() == 0 ? 0 : 1;
}
