#pragma once
// A list value: an owning, ordered list of phrases that is itself a phrase.

#include "scriptvalues/Phrase.h"
#include "scriptvalues/plist.h"

class Phrase_List : public Phrase, public plist<Phrase> {
public:
    // An empty list, with the first element appended when one is given.
    explicit Phrase_List(Phrase* first = nullptr) { Append(first); }
    // Appends at the end; none is ignored.
    void Append(Phrase* element)
    {
        if (element)
            AppendEntry(element);
    }
};
