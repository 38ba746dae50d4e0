#pragma once
// The settings step of the batch run: the document's ApplySettingsFile. The settings
// commands are built into the document separately; until a document class has them, the
// step does nothing and DocumentAppliesSettings says so.

#include <string>

template <class Document>
constexpr bool DocumentAppliesSettings =
    requires(Document& document, const std::string& path) { document.ApplySettingsFile(path); };

template <class Document>
void ApplySettingsFileTo(Document& document, const std::string& path)
{
    if constexpr (DocumentAppliesSettings<Document>)
        document.ApplySettingsFile(path);
}
