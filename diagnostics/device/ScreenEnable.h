#pragma once
// Switches the screen off (0) and on (1) through the VGA sequencer's clocking register and
// the VGA display-disable bit; other values change nothing. Gives 0 when the chipset manager
// has no register window, else 1.

int set_screen_enable(int on);
