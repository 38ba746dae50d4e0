#pragma once
// The final report of a run: the title block on the screen, a "Final report " section in
// the log, then the user-break notice, the all-passed line or the list of failed
// subsections (a table on the screen, the details of each failure in the log).

void write_final_report();
