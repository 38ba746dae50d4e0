#pragma once
// TSelectItemsFrm: the selection dialog. The caller fills it with (main item, minor item,
// selected) triples; the drop-down list shows the main items, the left list the not yet
// selected minor items of the current main item, the right list the selected items of all
// main items in the order of selection. Buttons and double-clicks move items between the
// two lists; the caller reads the right list row by row, each row with its main item.
//
// The form is built from its form resource (RCDATA "TSELECTITEMSFRM" of this library).
//   SelItemsFrm.cpp          construction, filling, reading, row and button helpers
//   SelItemsFrmHandlers.cpp  the event handlers

#include "host/win/Form.h"
#include "host/win/FormButton.h"
#include "host/win/FormComboBox.h"
#include "host/win/FormLabel.h"
#include "host/win/FormListBox.h"

#include <cstdint>
#include <string>
#include <vector>

class TSelectItemsFrm : public TForm {
public:
    // No owner: the caller owns the dialog. Throws the form library's exceptions when the
    // form resource is missing or cannot be read.
    TSelectItemsFrm();

    TLabel* HeadingLabel = nullptr;
    TLabel* MainTitleLabel = nullptr;
    TLabel* SelTitleLabel = nullptr;
    TLabel* MinorTitleLabel = nullptr;
    TComboBox* MainCombo = nullptr;
    TListBox* MinorList = nullptr;
    TListBox* SelList = nullptr;
    TButton* SelBtn = nullptr;
    TButton* SelAllBtn = nullptr;
    TButton* DeSelBtn = nullptr;
    TButton* DeSelAllBtn = nullptr;
    TButton* OKBtn = nullptr;
    TButton* CancelBtn = nullptr;

    // One per MainCombo entry, at the same position: that main item's minor items that are
    // not selected, in their order.
    std::vector<std::vector<std::string>> MinorItemLists;
    // One per SelList row, at the same position: the MainCombo position of its main item.
    std::vector<std::int32_t> SelParentIndexes;

    // Only `selected` 1 means selected.
    void AddItem(const std::string& mainItem, const std::string& minorItem, std::int32_t selected);
    // Row `row` of SelList and its main item; EListError for a row outside the list.
    void GetSelectedRow(int row, std::string& text, std::string& mainItem) const;
    int SelectedRowCount() const { return SelList->Items.Count(); }

    void AddMinorItem(int mainPosition, std::int32_t selected, const std::string& minorItem);
    // Appends a SelList row; its position.
    int AddSelectedItem(const std::string& text, int mainPosition);
    bool SelectMinorRow(int row);
    // 0 stands for the last row.
    bool SelectSelRow(int row);
    void UpdateSelButtons();
    void UpdateDeSelButtons();

    // Event handlers.
    void MainComboChange(TObject* sender);
    void SelBtnClick(TObject* sender);
    void SelAllBtnClick(TObject* sender);
    void DeSelBtnClick(TObject* sender);
    void DeSelAllBtnClick(TObject* sender);
    void FormActivate(TObject* sender);
    void SelListDblClick(TObject* sender);
    void MinorListDblClick(TObject* sender);
};
