// The desktop's own libraries (the toolkit, fonts, the session bus) keep caches for the whole
// process and free them never; in a sanitizer build the leak check would report them at
// exit and end the program with a failing status. Nothing of the kit's own is named here.
// Linked into every program that may show windows on a desktop and into the driver's tests
// (Kit.cmake), so that the check runs with these names from the program's start.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6\nleak:libfontconfig\nleak:libglib\nleak:libdbus\n";
}
