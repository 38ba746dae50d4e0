/*
 * Implements the script grammar's item factory: each call makes one page or item class from the
 * parse values and returns it as an owning Phrase pointer. Most calls pass their arguments
 * straight on. A null static text or link target becomes an empty string. The string table's list
 * moves in by ownership, and the table item takes its columns out of a list that the parser still
 * holds.
 */
#include "imageeditor/ui/PageItemFactory.h"

#include "imageeditor/ui/CComboFeature.h"
#include "imageeditor/ui/CEditBinEndFeature.h"
#include "imageeditor/ui/CEditBinFeature.h"
#include "imageeditor/ui/CEditDecFeature.h"
#include "imageeditor/ui/CEditHexEndFeature.h"
#include "imageeditor/ui/CEditHexFeature.h"
#include "imageeditor/ui/CEditTextFeature.h"
#include "imageeditor/ui/CLinkFeature.h"
#include "imageeditor/ui/CMultiTextFeature.h"
#include "imageeditor/ui/CPage.h"
#include "imageeditor/ui/CStaticFeatures.h"
#include "imageeditor/ui/CStringTableFeature.h"
#include "imageeditor/ui/CTableFeature.h"

std::unique_ptr<Phrase> PageItemFactory::NewPage(const Phrase_String& name, Phrase_List* items, Phrase_List* table,
                                                 Phrase_List* subPages)
{
    // The three list pointers go to the page unchanged, null included.
    return std::make_unique<CPage>(name, items, table, subPages);
}

std::unique_ptr<Phrase> PageItemFactory::NewStaticFeatures(const char* text, int style)
{
    // A null text becomes an empty string, so the static item never gets a null pointer.
    return std::make_unique<CStaticFeatures>(text ? text : "", style);
}

std::unique_ptr<Phrase> PageItemFactory::NewComboFeature(const char* symbol, const Phrase_String& title,
                                                         const char* listName, const Phrase_String* help)
{
    // Unlike the static text and the link target, symbol and listName go on as given, with no
    // empty-string fallback.
    return std::make_unique<CComboFeature>(symbol, title, listName, help);
}

std::unique_ptr<Phrase> PageItemFactory::NewEditHexFeature(const char* symbol, const Phrase_String& title,
                                                           const Phrase_String* help)
{
    // help is handed on as a pointer, in the same way as in every item call below.
    return std::make_unique<CEditHexFeature>(symbol, title, help);
}

std::unique_ptr<Phrase> PageItemFactory::NewEditHexEndFeature(const char* symbol, const Phrase_String& title,
                                                              const Phrase_String* help)
{
    // The argument shape is the same as for the hex item; only the class that is made differs.
    return std::make_unique<CEditHexEndFeature>(symbol, title, help);
}

std::unique_ptr<Phrase> PageItemFactory::NewEditDecFeature(const char* symbol, const Phrase_String& title,
                                                           const Phrase_String* help)
{
    // The decimal item takes the same three values.
    return std::make_unique<CEditDecFeature>(symbol, title, help);
}

std::unique_ptr<Phrase> PageItemFactory::NewEditBinFeature(const char* symbol, const Phrase_String& title,
                                                           const Phrase_String* help)
{
    // The binary item takes the same three values.
    return std::make_unique<CEditBinFeature>(symbol, title, help);
}

std::unique_ptr<Phrase> PageItemFactory::NewEditBinEndFeature(const char* symbol, const Phrase_String& title,
                                                              const Phrase_String* help)
{
    // The same shape again, for the binary end class.
    return std::make_unique<CEditBinEndFeature>(symbol, title, help);
}

std::unique_ptr<Phrase> PageItemFactory::NewEditTextFeature(const char* symbol, const Phrase_String& title,
                                                            const Phrase_String* help)
{
    // The single-line text item takes symbol, title and help.
    return std::make_unique<CEditTextFeature>(symbol, title, help);
}

std::unique_ptr<Phrase> PageItemFactory::NewMultiTextFeature(const char* symbol, const Phrase_String& title,
                                                             const Phrase_String* help)
{
    // The multi-line text item takes the same three values as the single-line one.
    return std::make_unique<CMultiTextFeature>(symbol, title, help);
}

std::unique_ptr<Phrase> PageItemFactory::NewLinkFeature(const Phrase_String& caption, const char* target,
                                                        const Phrase_String* help)
{
    // A null target becomes an empty string before the link item gets it.
    return std::make_unique<CLinkFeature>(caption, target ? target : "", help);
}

std::unique_ptr<Phrase> PageItemFactory::NewStringTableFeature(const char* symbol, std::unique_ptr<Phrase_List> strings,
                                                               const Phrase_String* help)
{
    // The strings list moves into the item, leaving this call's parameter empty.
    return std::make_unique<CStringTableFeature>(symbol, std::move(strings), help);
}

std::unique_ptr<Phrase> PageItemFactory::NewTableFeature(const char* symbol, const Phrase_String& title,
                                                         const Phrase_List& columns, const Phrase_String* help)
{
    // The columns move into the item: their slots in the parser's list are set to none, which
    // the list's owner allows (it is the stack element's value, borrowed for the reduce).
    return std::make_unique<CTableFeature>(symbol, title, const_cast<Phrase_List&>(columns), help);
}
