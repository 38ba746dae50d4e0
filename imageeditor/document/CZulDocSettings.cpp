// The document's settings files: reading them into the image.

#include "imageeditor/document/CMissingSymbols.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/SettingsReader.h"

void CZulDoc::ReadSettings(std::istream& in, const IMultiSelectionBoxPtr* box, bool applyAll,
                           const std::vector<std::string>* chosen)
{
    settingsFailed_ = false;
    SettingsReader reader(layout_.GetIndirectTable(), image_, mainWindow_);
    if (applyAll)
        reader.ApplyAll(in);
    else if (chosen)
        reader.ApplyChosen(in, *chosen);
    else if (box)
        reader.List(in, *box);
    if (reader.SizeMismatch())
        settingsFailed_ = true;
    if (!reader.Missing().empty()) {
        settingsFailed_ = true;
        CMissingSymbols dialog(mainWindow_ ? CWnd::FromHandle(mainWindow_) : nullptr, reader.Missing());
        dialog.DoModal();
    }
}
