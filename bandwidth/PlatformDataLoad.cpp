// The start-up handler around loading and parsing the platform data.

#include "bandwidth/PlatformDataLoad.h"

#include "bandwidth/PDataYacc.h"
#include "bandwidth/RcLdr.h"
#include "host/win/MessageBox.h"
#include "scriptvalues/Except_Base.h"
#include "scriptvalues/ParseException.h"

#include <cstdio>
#include <functional>
#include <new>

namespace {

void ShowLoadError(const char* text)
{
    MessageBox(nullptr, text, nullptr, MB_OK);
}

} // namespace

bool RunUnderStartupHandler(const std::function<void()>& steps)
{
    char text[1200];
    try {
        steps();
        return true;
    } catch (const ParseException& e) {
        std::snprintf(text, sizeof text, "Data File Error\nSyntax error line %d", e.GetLine());
    } catch (const Except_Base& e) {
        std::snprintf(text, sizeof text, "ERROR - %s", e.GetDescription());
    } catch (const std::bad_alloc&) {
        throw; // out of memory is no error of the data (host/win/OutOfMemory.h)
    } catch (...) {
        std::snprintf(text, sizeof text, "An unknown error has occurred");
    }
    ShowLoadError(text);
    return false;
}

bool ParsePlatformData(PlatformList& platforms, const std::string& text)
{
    return RunUnderStartupHandler([&] {
        PDataYacc parser(platforms);
        parser.Parse(text.c_str());
    });
}

bool LoadPlatformData(PlatformList& platforms)
{
    return RunUnderStartupHandler([&] {
        PDataYacc parser(platforms);
        RcResource resource;
        resource.Clear();
        std::string text;
        {
            RcLdr loader;
            loader.LoadString(resource, "VYMDATA", "VYMDATA");
            // A copy of exactly the resource's bytes, ended by a NUL for the parser.
            text.assign(static_cast<const char*>(resource.data), resource.size);
        }
        parser.Parse(text.c_str());
    });
}
