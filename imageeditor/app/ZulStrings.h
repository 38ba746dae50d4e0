#pragma once
// The editor's own resources by number (imageeditor/app/resources.list holds them).

#include "host/win/WinTypes.h"

// Strings: the product title, the credit line of the About box and the splash.
constexpr UINT IDS_PRODUCT_TITLE = 434;
constexpr UINT IDS_CREDIT_LINE = 435;
// Bitmaps: the About box's two small pictures and the splash picture.
constexpr UINT IDB_PICTURE = 155;
constexpr UINT IDB_LOGO = 156;
constexpr UINT IDB_SPLASH = 202;
