#pragma once
// Out of memory where a command starts. A std::bad_alloc ends the command it was thrown in:
// the unwinding abandons what the command was writing (a save's temporary file goes with
// its FileReplacement) and frees what it had taken. The place where the command started
// tells the user, with these texts; no C++ type name is ever shown.
//
// The places: host/win's dispatch of a message a modal loop handles first (the user's input,
// a posted message, a step: WindowSystem::Send), after which the program goes on; AfxWinMain
// for a program's start and end; and the programs' own runs without a loop (zul's batch run).

// What a window program says when a command ran out of memory; the program goes on.
inline constexpr const char OutOfMemoryText[] = "Out of memory: the command was abandoned.";
// What it says when it ran out of memory outside any command (its start or its end) and ends.
inline constexpr const char OutOfMemoryEndText[] = "Out of memory: the program ends.";

// Tells the user: a message box with no owner and the caption (the application's title when
// null), or, should even the box need memory that is not there, a line on standard error.
void ReportOutOfMemory(const char* text = OutOfMemoryText, const char* caption = nullptr);
