// The benchmark program: Google Benchmark's own command line and table.
// Dispatch stays switched on for the whole run, as in the running program.
#include <benchmark/benchmark.h>

#include "runtime/Share.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    EnableEvents();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
