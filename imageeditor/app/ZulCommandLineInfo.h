#pragma once
// The editor's command line: a flag whose first letter is a lower-case "s" selects the batch
// run; the plain parameters after it are the image, the script, the settings file and the
// output file, each as a full path. Parameters before the flag and every other flag are
// ignored, so a plain file name alone opens nothing.

#include <string>

#include "host/win/CommandLineInfo.h"

class ZulCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* param, BOOL flag, BOOL last) override;
    // The parameter as a full path of up to 259 characters; empty when none can be made.
    static std::string MakeFullPath(const char* param);

    const std::string& GetBinaryPath() const { return binaryPath_; }
    const std::string& GetScriptPath() const { return scriptPath_; }
    const std::string& GetSettingsPath() const { return settingsPath_; }
    const std::string& GetOutputPath() const { return outputPath_; }
    bool IsBatch() const { return batch_; }
    bool ArePathsComplete() const { return pathsComplete_; }
    // The batch flag and at least three paths.
    bool IsBatchRun() const { return batch_ && pathsComplete_; }

private:
    std::string binaryPath_;
    std::string scriptPath_;
    std::string settingsPath_;
    std::string outputPath_;
    bool batch_ = false;
    bool pathsComplete_ = false;
};
