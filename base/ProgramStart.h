#pragma once
// What every program of the kit does first, before it opens any file, so that it gives the
// same result in every environment it is started in:
//
// - The standard streams' descriptors 0, 1 and 2 are open: one that is closed is opened on
//   /dev/null, so that no file the program opens later takes its number and receives what the
//   program writes to that stream (the screen's text in a log).
// - SIGPIPE and SIGXFSZ are ignored: a write to a pipe whose reader has gone, or past the
//   file-size limit (`ulimit -f`), fails with EPIPE or EFBIG and is handled as any failed
//   write is, instead of ending the program half-way: a message nobody can read never
//   cancels the work, and a save that cannot be written fails with its message, keeping the
//   old file and leaving no temporary file.
//
// False when a closed descriptor cannot be opened on /dev/null; the program ends then,
// before it opens anything.
[[nodiscard]] bool PrepareProgramStart();

// For a child process between fork and exec (async-signal-safe): the signals that
// PrepareProgramStart ignores get their default action again, so that the program started
// there runs as it would from a shell.
void RestoreIgnoredSignals();
