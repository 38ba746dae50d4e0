#pragma once
// The platform-data parser: parses a platform-data text and builds the platform list
// through the grammar actions. Lexical and syntax errors raise ParseException with the
// line they were found at.

#include "bandwidth/engine/PlatformList.h"
#include "scriptvalues/Phrase.h"
#include "scriptvalues/Yacc.h"

class PDataYacc : public Yacc<Phrase> {
public:
    explicit PDataYacc(PlatformList& platforms) : platforms_(platforms) {}

    // Parses a zero-terminated text to its end; returns when the whole text was accepted.
    void Parse(const char* text);

    ParseStackElement* Reduce(int production, int size) override;

private:
    PlatformList& platforms_;
};
