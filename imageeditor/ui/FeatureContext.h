#pragma once
// Where the fields of a page live: the record that a page builds for each walk over its
// items and hands to every item operation. Items find their field through the indirect
// table (which falls back to the placed fields) and read and write it in the image; only
// the drop-down item uses the list table. Any member may be absent when the walk does not
// need it (the settings writer leaves the list table out).

class BiosEntryTable;
class ListEntryTable;
class IndirectEntryTable;
class BinaryData;

struct FeatureContext {
    BiosEntryTable* biosTable = nullptr;
    ListEntryTable* listTable = nullptr;
    IndirectEntryTable* indirectTable = nullptr;
    BinaryData* image = nullptr;
};
