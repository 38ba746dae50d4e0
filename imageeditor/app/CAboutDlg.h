#pragma once
// The About box and the start-up splash: the product's name, title and version, with the
// legal line and the credit line; the splash shows them over its picture and closes itself
// after its timeout. Either closes at once on any key or mouse button.

#include <array>
#include <memory>
#include <string>

#include "host/win/Brush.h"
#include "host/win/Dc.h"
#include "host/win/Dialog.h"
#include "host/win/Font.h"

class CAboutDlg : public CDialog {
public:
    enum Mode : UINT { AboutBox = 201, Splash = 202 };
    enum : UINT {
        IDD = 200,
        IDC_BAR = 417,
        IDC_LEGAL = 418,
        IDC_SPLASH_LEGAL = 419,
        IDC_SPLASH_CREDIT = 420,
        IDC_SPLASH_COMPANY = 421,
        IDC_CREDIT = 422,
        IDC_COMPANY = 423,
        IDC_SPLASH_PICTURE = 424,
        IDC_VERSION = 425,
        IDC_PRODUCT_TITLE = 426,
        IDC_PICTURE = 427,
        IDC_PRODUCT_NAME = 428,
        IDC_SIDE_PANEL = 429,
        IDC_LINE = 431,
        IDC_LOGO = 432,
    };
    static constexpr UINT_PTR SplashTimer = 1;

    // `timeout` in milliseconds (the splash); the version block is the program's own.
    CAboutDlg(Mode mode, UINT timeout, CWnd* parent = nullptr);

    Mode GetMode() const { return mode_; }
    // "VERSION " and the first two words a and b of the FILEVERSION value as "a" "e" " b".
    static std::string VersionLine(const char* fileVersion);
    // What a control is drawn with: text colour and background mode set on the device
    // context, and the brush of its background (null: as the framework draws it).
    HBRUSH CtlColor(CDC& dc, int controlId);

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillTexts();
    // The splash picture (bitmap 202) and the two small pictures (155, 156).
    void SetPictures();
    void Show(std::initializer_list<int> ids, bool show);

    Mode mode_;
    UINT timeout_;
    UINT_PTR timer_ = 0;
    CBrush white_{0xFFFFFF};
    CBrush blue_{0xFF3300};
    CBrush orange_{0x0099FF};
    std::array<CFont, 6> fonts_;
};

// The About box's template (resource 200).
void RegisterAboutDialogTemplate();
