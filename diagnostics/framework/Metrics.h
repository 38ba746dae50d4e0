#pragma once
// METRICS.LOG: the elapsed time of every subsection of the run, the run's overhead and its
// total, in seconds (ticks x 0.0549). Rewritten every run; an unopenable file ends the
// program with "PROGRAM ABORT - Unable to open metrics file.\n".

void write_metrics_file(const char* file_name);
