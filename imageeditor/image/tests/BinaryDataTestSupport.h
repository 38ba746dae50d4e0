/*
 * Runs an operation and reports the kind, name, source and description of the BinaryData exception
 * it threw, or kind "none" when it returns normally. It also provides Raw, which builds addresses
 * for the tests.
 */
#pragma once
// What a BinaryData operation raised, for table-driven error tests.

#include <functional>
#include <string>

#include "imageeditor/image/BinaryData.h"

struct Raised {
    std::string kind; // "none", "InvalidAddr", "DataOverrun", "InvalidSize", "Base"
    std::string name;
    std::string source;
    std::string description;
};

inline Raised Record(const char* kind, const Except_Base& e)
{
    return {kind, e.GetName(), e.GetSource(), e.GetDescription()};
}

inline Raised RaisedBy(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const Except_InvalidAddr& e) {
        return Record("InvalidAddr", e);
    } catch (const Except_DataOverrun& e) {
        return Record("DataOverrun", e);
    } catch (const Except_InvalidSize& e) {
        return Record("InvalidSize", e);
    } catch (const Except_Base& e) {
        return Record("Base", e);
    }
    return {"none", "", "", ""};
}

// SetRaw keeps the byte and bit parts exactly as given, unlike the two-argument constructor, which
// carries bits into bytes.
inline BitAddress Raw(std::uint32_t byte, std::uint32_t bit)
{
    BitAddress a;
    a.SetRaw(byte, bit);
    return a;
}
