#pragma once
// Whether a file may decide what a program loads or trusts (the registry, a component's
// library): only when no other user can have put it there or change it. The file, when it
// is there, belongs to the user (or, where root's files are trusted too, to root), and every
// folder from it up to the root belongs to the user or root; none of them
// may be written by anyone else, except a sticky folder (such as /tmp, where no one may
// rename or remove another's entry) and group write where the group is the user's private
// group (the user's primary group, named after the user, with no other member). The user
// is the process's effective user.
//
// Links are followed to their end, and both the folders named on the way and those the links
// lead into are looked at. A file or folder that is not there yet passes (what makes it
// later makes it the user's), as long as the folders above it pass; so does a path that
// cannot lead anywhere (a file where a folder should be) and a file that is no regular file:
// the one who opens them refuses them.

#include <string>

enum class TrustedOwners {
    User,       // the file must be the user's own (a registry)
    UserOrRoot, // root's files are trusted too (an installed library)
};

struct PathTrust {
    std::string problem; // "" when the path may be trusted, else which place and why
    int errorNumber = 0; // EACCES for a place another user may change, else the error met

    bool Trusted() const { return problem.empty(); }
};

PathTrust CheckTrustedPath(const std::string& path, TrustedOwners fileOwners);
