#pragma once
// A form description: the text that a form resource holds, read into a tree of objects
// with their properties. One object per component, nested in its owner:
//
//   object SelectItemsFrm: TSelectItemsFrm     the form: its name and class
//     Caption = 'Select Items'                 a property: name = value
//     Font.Name = 'MS Sans Serif'              names may have parts
//     object OKBtn: TButton                    a component of the form
//       ModalResult = 1
//     end
//   end
//
// Values: integers (with an optional '-'), texts in single quotes (a quote doubled stands
// for one; #n between quoted parts adds the character with code n, 0 to 255), identifiers
// (True, bsDialog, the name of an event handler) and lists of values in parentheses.
// Texts are 8-bit bytes and kept as they stand. Line breaks separate items; a line whose
// first word is `//` is a comment. Objects and lists nest at most 32 deep.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct FormValue {
    enum class Kind { Integer, Text, Identifier, List };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    std::string text; // Text and Identifier
    std::vector<FormValue> items; // List
};

struct FormObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<std::pair<std::string, FormValue>> properties;
    std::vector<FormObject> children;
};

// A property's value as the kind its property takes; EReadError naming the property
// (EReadError::InvalidPropertyValue) when the value is of another kind. A boolean is the
// name True or False.
int ReadInteger(const std::string& name, const FormValue& value);
bool ReadBoolean(const std::string& name, const FormValue& value);
std::string ReadText(const std::string& name, const FormValue& value);
std::string ReadIdentifier(const std::string& name, const FormValue& value);

// Reads a description holding one object (the form). Throws EReadError naming the line
// and what is wrong with it.
FormObject ReadFormDescription(std::string_view text);
