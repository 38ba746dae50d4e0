#pragma once
// zul for the zul targets, as the program runs: the application object with its main window
// and its document windows (the page tree, the page view with the rows of the page shown, the
// help pane), under the null display driver. Every run has a fresh window model and a
// registry file of its own in the scratch folder, and its boxes and dialogs meet the silent
// user. The image, the script and the settings file of a run lie in the scratch folder too.

#include "FuzzSupport.h"
#include "SilentUser.h"

#include "host/win/CommandLineInfo.h"
#include "host/win/Registry.h"
#include "host/win/WindowSystem.h"
#include "imageeditor/app/CZulApp.h"
#include "imageeditor/image/MbiModule.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fuzz {

// The files of a run, in the scratch folder.
struct ZulFiles {
    std::string image = Scratch().File("vga.dat");
    std::string script = Scratch().File("vga.zsf");
    std::string settings = Scratch().File("vga.ssf");
    std::string output = Scratch().File("out.dat");
    std::string module = MbiModuleName(image);
    std::string registry = Scratch().File("registry");
};

inline const ZulFiles& Files()
{
    static const ZulFiles files;
    return files;
}

// The shipped sample image's layout script (samples/vga.zsf).
inline const std::string& SampleScript()
{
    static const std::string script = ReadSourceFile("samples/vga.zsf");
    return script;
}

// A file's bytes, or none when it is not there.
inline std::optional<std::string> ReadScratchFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One run of the application.
class ZulSession {
public:
    ZulSession()
    {
        static const bool named = (::setenv("KIT_REGISTRY", Files().registry.c_str(), 1), true);
        (void)named;
        std::remove(Files().registry.c_str());
        ResetRegistry();
        Windows().Reset();
    }
    ~ZulSession()
    {
        AfxSetCommandLine(0, nullptr);
        Windows().Reset();
        ResetRegistry();
    }
    ZulSession(const ZulSession&) = delete;
    ZulSession& operator=(const ZulSession&) = delete;

    // The application's start-up over these arguments after the program's name, read as the
    // entry point reads them: its answer (TRUE when the main window is left to the user).
    static BOOL Start(CZulApp& app, const std::vector<std::string>& arguments)
    {
        std::vector<const char*> argv{"zul"};
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        AfxSetCommandLine(int(argv.size()), argv.data());
        app.ReadCommandLine();
        return app.InitInstance();
    }

private:
    SilentUser user_;
    ScopedUserAnswerer answering_{user_};
};

} // namespace fuzz
