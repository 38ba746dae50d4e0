#pragma once
// Times a job and its reference in turns inside one benchmark, each by the processor time
// of the running thread (as the benchmark's own rates are), so that both run under the same
// load of a shared machine, and reports as counters each one's rate (work units per second)
// and the job's speed in percent of the reference's ("pct_of_<reference>").

#include <benchmark/benchmark.h>

#include <string>
#include <time.h>

// The processor time of the running thread, in seconds.
inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Reports the rate of `work` units done in `seconds` of the thread's processor time as
// "rate" and in percent of a goal rate as "pct_of_goal".
inline void ReportAgainstGoal(benchmark::State& state, double work, double seconds, double goal_rate)
{
    if (seconds <= 0)
        return;
    state.counters["rate"] = work / seconds;
    state.counters["pct_of_goal"] = 100.0 * work / seconds / goal_rate;
}

// After each turn `untimed` runs outside both timings (it checks what the turn did and sets
// up the next one) and returns an error text: one that is not empty stops the benchmark with
// that error.
template <class Job, class Reference, class Untimed>
void RunAgainstReference(benchmark::State& state, double work_per_run, const std::string& reference_name,
                         Job job, Reference reference, Untimed untimed)
{
    const auto thread_seconds = ThreadSeconds;
    double job_seconds = 0;
    double reference_seconds = 0;
    for (auto _ : state) {
        const double start = thread_seconds();
        job();
        const double middle = thread_seconds();
        reference();
        job_seconds += middle - start;
        reference_seconds += thread_seconds() - middle;
        if (const std::string error = untimed(); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    if (job_seconds <= 0 || reference_seconds <= 0)
        return;
    state.counters["rate"] = runs * work_per_run / job_seconds;
    state.counters[reference_name + "_rate"] = runs * work_per_run / reference_seconds;
    state.counters["pct_of_" + reference_name] = 100.0 * reference_seconds / job_seconds;
}

template <class Job, class Reference>
void RunAgainstReference(benchmark::State& state, double work_per_run, const std::string& reference_name,
                         Job job, Reference reference)
{
    RunAgainstReference(state, work_per_run, reference_name, job, reference, [] { return std::string(); });
}
