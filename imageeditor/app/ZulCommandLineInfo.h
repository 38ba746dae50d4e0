#pragma once
// The editor's command line: a flag whose first letter is a lower-case "s" selects the batch
// run; the plain parameters after it are the image, the script, the settings file and the
// output file, each as a full path. Parameters before the flag and every other flag are
// ignored, so a plain file name alone opens nothing.
//
// The parameters are the shell's (UTF-8 file system names); each path is kept as model text
// (host/win/FileSystemName.h). A parameter that cannot be such a path (empty, a full path
// longer than 259 characters, a name that code page 1252 cannot hold) still takes its slot,
// so that the next one is not read as another path, and is remembered as refused: the batch
// run then ends with the message naming it.

#include <string>

#include "host/win/CommandLineInfo.h"

class ZulCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* param, BOOL flag, BOOL last) override;
    // The parameter as a full path of up to 259 characters in model text; empty when none can
    // be made, with why in `refusal` when it is given ("Invalid Command Line Options" and
    // the reason, naming the parameter).
    static std::string MakeFullPath(const char* param, std::string* refusal = nullptr);

    const std::string& GetBinaryPath() const { return binaryPath_; }
    const std::string& GetScriptPath() const { return scriptPath_; }
    const std::string& GetSettingsPath() const { return settingsPath_; }
    const std::string& GetOutputPath() const { return outputPath_; }
    bool IsBatch() const { return batch_; }
    bool ArePathsComplete() const { return pathsComplete_; }
    // The batch flag and at least three paths.
    bool IsBatchRun() const { return batch_ && pathsComplete_; }
    // Why the first refused parameter could not be a path ("" when none was refused).
    const std::string& GetRefusal() const { return refusal_; }

private:
    std::string binaryPath_;
    std::string scriptPath_;
    std::string settingsPath_;
    std::string outputPath_;
    std::size_t slotsTaken_ = 0;
    std::string refusal_;
    bool batch_ = false;
    bool pathsComplete_ = false;
};
