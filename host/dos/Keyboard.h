#pragma once
// The keyboard: whether a key waits, and a key read without echo.

namespace dos {

bool key_available();
// Waits for a key and returns it (0-255) without echoing it.
int read_key();

}  // namespace dos
