#pragma once
// The root of the page items: a script value, so that the parser can carry items on its
// stack. It adds nothing of its own.

#include "scriptvalues/Phrase.h"

class CFeatures : public Phrase {
};
