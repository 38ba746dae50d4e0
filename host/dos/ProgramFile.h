#pragma once
// The program's own file by its full path, as DOS hands it to every program (the path after
// its environment, which the C run time gives as argv[0]): the files shipped with the
// program are found beside it whether it was started by a path or found through PATH.

#include <string>

namespace dos {

// The running program's full path; `argv0` (or an empty text) when the system cannot tell.
std::string program_file(const char* argv0);

}  // namespace dos
