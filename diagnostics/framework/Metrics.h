#pragma once
// METRICS.LOG: the elapsed time of every subsection of the run, the run's overhead and its
// total, in seconds (ticks x 0.0549). Rewritten every run; an unopenable file ends the
// program with "PROGRAM ABORT - Unable to open metrics file.\n". A name that is not the
// runner's own file (a link to a file, a file with another name, another user's file) is
// left as it is, said with METRICS_REFUSED_WARNING, and the run ends with 3
// (Output.h refuse_run_file).

inline constexpr const char METRICS_REFUSED_WARNING[] = "The metrics file is not written: ";

void write_metrics_file(const char* file_name);
