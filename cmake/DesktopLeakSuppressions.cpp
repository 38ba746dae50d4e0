// The toolkit keeps caches (fonts, the platform plugin) for the whole process; they are not
// leaks of the driver.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6\nleak:libfontconfig\nleak:libglib\nleak:libdbus\n";
}
