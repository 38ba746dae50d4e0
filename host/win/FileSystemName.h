#pragma once
// The edge between the model's paths and the file system's names. A path that a person types
// or picks is a window text of the model, and the model's texts are code page 1252 bytes; the
// file system's names are UTF-8, the bytes the desktop shows. So a path held as model text is
// converted where it goes to the file system, and a name that comes from the file system or
// the shell (a file dialog's choice, a command-line argument) is converted where it enters the
// model. A name that code page 1252 cannot hold is refused there, never turned into another
// file's name.
//
// Paths that never enter the model (those of environment variables such as KIT_REGISTRY and
// HOSTWIN_STEPS) stay the bytes they are.

#include <optional>
#include <string>
#include <string_view>

// The file system's name for a path held as model text.
std::string FileSystemName(std::string_view modelPath);
// The model text for a file system name; none when the name is not UTF-8 or holds a character
// that code page 1252 lacks.
std::optional<std::string> ModelPathOf(std::string_view fileSystemName);
// A text of the file system's (a name, or a sentence naming one) as model text, shown as far
// as the model can hold it: '?' for each character it cannot, and for each byte that starts
// no character. For messages only, never for a name to be used.
std::string ShownText(std::string_view fileSystemText);
// Whether two model paths (neither empty) name one file: the same text, or, whatever their spellings (".",
// "..", a link), the same file of the file system as it is when asked (device and inode,
// base/SameFile.h). Never an identity kept from earlier: a file rewritten whole is a new
// inode under its old name.
bool NamesSameFile(std::string_view firstModelPath, std::string_view secondModelPath);
// The sentence that refuses such a name: "<name>\nThe name holds characters that this program
// cannot keep." (the name as ShownText gives it).
std::string DescribeNameNotHeld(std::string_view fileSystemName);
