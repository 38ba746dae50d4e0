#pragma once
// Where a named field lies in the image: its location and its size.

#include "imageeditor/image/BitAddress.h"

struct FieldPlace {
    BitAddress location;
    BitAddress size;
};
