// zul's settings files over their images: the input is an image and a settings file (two
// parts: the first two bytes give the image's length), run with the shipped sample script
// (fields for value, STRING, TABLE and STRINGTABLE lines) through the batch run as the
// command line `zul -s image script settings output` starts it: the image opened in its
// document window, every page shown, the settings applied, every page shown again, the
// image saved to the output.
//
// The exit status is one of the batch run's; the image is left as it was; an output is
// written only by a save that the status reports (0, or 5 when the script failed to parse
// again afterwards), and then whole; every other status leaves none.

#include "ZulApplication.h"

#include "imageeditor/app/ZulExitStatus.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 32768)
        return -1;
    const fuzz::TwoParts input = fuzz::SplitTwoParts(data, size);
    const fuzz::ZulFiles& files = fuzz::Files();
    fuzz::ZulSession session;
    fuzz::WriteScratchFile("vga.dat", input.first);
    fuzz::WriteScratchFile("vga.zsf", fuzz::SampleScript());
    fuzz::WriteScratchFile("vga.ssf", input.second);
    std::remove(files.output.c_str());

    int status = 0;
    {
        CZulApp app;
        fuzz::ZulSession::Start(app, {"-s", files.image, files.script, files.settings, files.output});
        status = app.ExitInstance();
    }
    if (status != ZulSuccess && status != ZulInvalidCommandLine && status != ZulScriptError &&
        status != ZulSettingsNotApplied && status != ZulSaveFailed)
        std::abort();
    if (fuzz::ReadScratchFile(files.image) != std::string(input.first))
        std::abort(); // the batch run saves to the output only
    const std::optional<std::string> output = fuzz::ReadScratchFile(files.output);
    if (output ? (status != ZulSuccess && status != ZulScriptError) || output->size() != input.first.size()
               : status == ZulSuccess)
        std::abort();
    return 0;
}
