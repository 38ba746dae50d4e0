#pragma once
// The user's home folder, found as other Linux programs find it: the environment variable
// HOME when it is set and not empty, else the home folder of the process's user in the user
// database (getpwuid of the real user id). Programs that keep a file of the user's (the
// registry) take its folder from here.

#include <string>

// The home folder; "" when HOME is unset or empty and the user database has no entry (or an
// empty home) for this user.
std::string HomeFolder();
