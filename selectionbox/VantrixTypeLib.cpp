// The type library that the library carries (resource TYPELIB 1): library Vantrix with the
// interface IMultiSelectionBox and the class MultiSelectionBox.

#include "host/com/TypeLib.h"
#include "selectionbox/IMultiSelectionBox.h"

namespace {

constexpr TypeLibParam headingParams[] = {{"heading", "LPSTR", PARAMFLAG_FIN}};
constexpr TypeLibParam mainTitleParams[] = {{"mainTitle", "LPSTR", PARAMFLAG_FIN}};
constexpr TypeLibParam minorTitleParams[] = {{"minorTitle", "LPSTR", PARAMFLAG_FIN}};
constexpr TypeLibParam selTitleParams[] = {{"selTitle", "LPSTR", PARAMFLAG_FIN}};
constexpr TypeLibParam captionParams[] = {{"caption", "LPSTR", PARAMFLAG_FIN}};
// Shared by SetOKBtnText and SetCancelBtnText.
constexpr TypeLibParam btnTextParams[] = {{"btnText", "LPSTR", PARAMFLAG_FIN}};
constexpr TypeLibParam addItemParams[] = {
    {"mainItem", "LPSTR", PARAMFLAG_FIN},
    {"minorItem", "LPSTR", PARAMFLAG_FIN},
    {"selected", "long", PARAMFLAG_FIN},
};
constexpr TypeLibParam showModalParams[] = {{"hWnd", "unsigned long", PARAMFLAG_FIN}};
// The count is an out parameter marked as the return value.
constexpr TypeLibParam getItemCntParams[] = {{"itemCnt", "long*", PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}};
// The two buffers carry no direction: the method fills them.
constexpr TypeLibParam getItemParams[] = {
    {"item", "LPSTR", PARAMFLAG_NONE},
    {"ParentItem", "LPSTR", PARAMFLAG_NONE},
    {"index", "long", PARAMFLAG_FIN},
};

// Member ids run from 1 to 11 in declaration order; the registration test checks each name against
// id i + 1.
constexpr TypeLibMethod methods[] = {
    {"SetHeading", 1, headingParams},       {"SetMainTitle", 2, mainTitleParams},
    {"SetMinorTitle", 3, minorTitleParams}, {"SetSelTitle", 4, selTitleParams},
    {"SetCaption", 5, captionParams},       {"SetOKBtnText", 6, btnTextParams},
    {"SetCancelBtnText", 7, btnTextParams}, {"AddItem", 8, addItemParams},
    {"ShowModal", 9, showModalParams},      {"GetItemCnt", 10, getItemCntParams},
    {"GetItem", 11, getItemParams},
};

// Derives from IUnknown with no flags, so the interface is neither dual nor marked for automation,
// as the registration test expects.
constexpr TypeLibInterface interfaces[] = {
    {"IMultiSelectionBox", IID_IMultiSelectionBox, 1, 0, "Interface for MultiSelectionBox Object", "IUnknown", 0,
     methods},
};

constexpr TypeLibClass classes[] = {
    {"MultiSelectionBox", CLSID_MultiSelectionBox, 1, 0, "MultiSelectionBox Object", TYPEFLAG_FCANCREATE,
     "IMultiSelectionBox"},
};

// Its version 1.0 and locale id 0x409 are also the parts of the TypeLib registry key that
// registration writes.
constexpr TypeLibDescription library = {
    "Vantrix", LIBID_Vantrix, 1, 0, 0x409, "Project1 Library", nullptr, interfaces, classes,
};

} // namespace

// Emits `library` as the TYPELIB 1 resource, the one LoadTypeLib reads from the library's file in
// the registration test.
KIT_TYPELIB_RESOURCE(library)
