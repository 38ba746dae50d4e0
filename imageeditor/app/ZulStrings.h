#pragma once
// The editor's string resources.

// 434: the product title.
inline constexpr const char* ProductTitleString = "Zulwright";
// 435: the credit line of the About box and the splash.
inline constexpr const char* CreditLineString = "Video BIOS image editing for display engineers";
// 57344: the application's title.
inline constexpr const char* ApplicationTitleString = "Quarn Zul";
