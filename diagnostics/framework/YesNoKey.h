#pragma once

// Waits for 'y', 'n' or a blank (any case) and returns it lower-cased; returns 255 when a
// user break is pending.
int wait_yes_no_key();
