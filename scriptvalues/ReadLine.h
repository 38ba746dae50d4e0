#pragma once
// Line reading for settings files.

#include <istream>
#include <string>

// Reads one line: characters up to a CR or an LF, which is consumed and not returned. A CR
// directly followed by an LF ends one line, so files written with CR LF line ends read the
// same as files written with LF. The end of the stream, or a stream that cannot deliver a
// character, ends the line.
std::string ReadLine(std::istream& stream);
