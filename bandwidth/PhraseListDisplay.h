#pragma once
// The value of a display or clocks statement: its head entry and the list of its
// sub-entries, both owned.

#include "scriptvalues/Phrase.h"
#include "scriptvalues/PhraseListSelection.h"
#include "scriptvalues/Phrase_List.h"

#include <memory>

class PhraseListDisplay : public Phrase {
public:
    PhraseListDisplay(PhraseListSelection* entry, Phrase_List* list) : entry_(entry), list_(list) {}

    const PhraseListSelection* GetEntry() const { return entry_.get(); }
    const Phrase_List* GetList() const { return list_.get(); }

private:
    std::unique_ptr<PhraseListSelection> entry_;
    std::unique_ptr<Phrase_List> list_;
};
