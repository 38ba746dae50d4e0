#pragma once
// One run per folder. A run's files have fixed names in its current folder (PRAXOTEK.LOG
// unless -f names another, METRICS.LOG, PRAXOTEK.CRC), so two runs there at once would mix
// or overwrite each other's. Before it opens any file a run takes an exclusive lock (flock,
// without waiting) on its current folder, and on its log: the folder's until the program
// ends, the log's while the log is open, so that the files the run leaves are its own. A
// run that cannot take a lock ends at once, having written nothing.

#include <string>

// Takes the lock on the current folder (opened as a folder, read-only); false with the
// sentence that says why when another run holds it or it cannot be taken.
bool lock_run_folder(std::string& why);

// Takes the lock on the log through its open descriptor (opened without truncating, which
// follows only once the lock is held); false with the sentence that says why.
bool lock_run_log(int fd, const char* name, std::string& why);

// Gives the locks up (the program's end does; tests that run the program again in one
// process do it between runs).
void release_run_locks();
