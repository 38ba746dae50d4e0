#pragma once
// What the settings commands ask of the file dialogs: a file to write (a save dialog that asks
// before overwriting, read-only box hidden, path must exist) or a file to read (file and path
// must exist, read-only box hidden). The shell answers with its dialogs; tests answer in code.

#include <functional>
#include <string>

struct SettingsFileQuestion {
    enum class Kind { Save, Open };
    Kind kind = Kind::Open;
    std::string title;
    // Save only: the script's file name with the extension "ssf".
    std::string defaultName;
    std::string defaultExtension = "ssf";
    std::string filter = "Settings files (*.ssf)|*.ssf|All Files (*.*)|*.*||";
};

// True with the chosen path after OK, false after Cancel.
using SettingsFilePrompt = std::function<bool(const SettingsFileQuestion& question, std::string& path)>;
