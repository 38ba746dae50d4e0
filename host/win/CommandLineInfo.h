#pragma once
// CCommandLineInfo: what the framework makes of the program's command line. The framework
// hands every parameter to ParseParam in order; a parameter that begins with '-' or '/' is
// a flag and reaches ParseParam without that character. On this machine a parameter that
// begins with '/' is an absolute path instead when it names an existing file or folder, or
// holds a '.' or a second '/' ("/zul-out.dat", "/tmp", "/home/me"); "/s" is a flag.

#include "host/win/WinTypes.h"

class CCommandLineInfo {
public:
    virtual ~CCommandLineInfo() = default;
    // One parameter: its text, whether it was a flag, whether it is the last one.
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);
};

// The program's arguments as the entry point got them (argv[0] is the program); the
// framework's command-line parsing reads them.
void AfxSetCommandLine(int argc, const char* const* argv);
// Every argument after the program's name through info.ParseParam.
void AfxParseCommandLine(CCommandLineInfo& info);
