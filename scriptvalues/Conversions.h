#pragma once
// The number and text conversions through which field values pass between the image, the
// script, the settings files and the edit controls. Which file holds what:
//   Escapes.h     DecodeEscapes, EncodeEscapes
//   BinaryText.h  ParseBinary, FormatBinary
//   HexText.h     ByteToHex, HexDigitValue, ParseHexByte
//   NumberText.h  IsNumberLiteral, ParseNumber, FormatValue (and the five styles)
//   ReadLine.h    ReadLine

#include "scriptvalues/BinaryText.h"
#include "scriptvalues/Escapes.h"
#include "scriptvalues/HexText.h"
#include "scriptvalues/NumberText.h"
#include "scriptvalues/ReadLine.h"
