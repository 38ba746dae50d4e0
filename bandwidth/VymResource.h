/*
 * Gives each dialog template, control, string, icon and picture of the calculator a fixed number
 * that the templates and the code looking them up must share. Template ids are UINT, the type
 * RegisterVymDialogs registers them under, while control ids are int.
 */
#pragma once
// The calculator's resource ids: dialog templates, controls, strings, icon and picture.

#include "host/win/WinTypes.h"

// Dialog templates.
constexpr UINT IDD_SINGLE_MODE = 130;
// Each template id is registered once and looked up by RegisterVymDialogs, so two templates must
// never share a number.
constexpr UINT IDD_ABOUT = 131;
constexpr UINT IDD_CUSTOM_MODES = 132;
constexpr UINT IDD_DISPLAY_SETTINGS = 133;
constexpr UINT IDD_MULTIPLE_MODE = 1292;

// Icon, picture and the About page's notice.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDB_PICTURE = 137;
constexpr UINT IDS_NOTICE = 107;

// The controls that both calculation pages have.
constexpr int IDC_PLATFORM = 1002;
constexpr int IDC_OS = 1003;
constexpr int IDC_MEM_FREQ = 1004;
constexpr int IDC_MEM_CHANNEL = 1006;
constexpr int IDC_DISPLAY1 = 1007;
constexpr int IDC_GFX_CLOCK = 1008;
constexpr int IDC_DISPLAY2 = 1009;
constexpr int IDC_ISOCH = 1010;
constexpr int IDC_DISPLAY_CLOCK = 1018;
constexpr int IDC_TIMESLOTS = 1093;
constexpr int IDC_TIMESLOTS_LABEL = 1100;
constexpr int IDC_MEM_FREQ_LABEL = 1103;
constexpr int IDC_MEM_CHANNEL_LABEL = 1104;
constexpr int IDC_GFX_CLOCK_LABEL = 1105;
constexpr int IDC_DISPLAY1_LABEL = 1106;
constexpr int IDC_DISPLAY2_LABEL = 1107;
constexpr int IDC_DISPLAY_CLOCK_LABEL = 1108;
constexpr int IDC_OS_LABEL = 1115;

// Single Mode page.
constexpr int IDC_DISPLAY_SETTINGS = 1033;

// Multiple Mode page.
constexpr int IDC_CUSTOM_MODES = 1016;
constexpr int IDC_COLOR = 1092;
constexpr int IDC_COLOR_LABEL = 1099;
constexpr int IDC_CALCULATE_TEXT = 2;
constexpr int IDC_CALCULATE_EXCEL = 1110;

// Display Settings dialog.
constexpr int IDC_CONFIGURATION = 1047;
constexpr int IDC_HACTIVE1 = 1035;
constexpr int IDC_VACTIVE1 = 1036;
constexpr int IDC_HTOTAL1 = 1037;
constexpr int IDC_VTOTAL1 = 1038;
constexpr int IDC_DOTCLOCK1 = 1039;
constexpr int IDC_REFRESH1 = 1040;
constexpr int IDC_HACTIVE2 = 1041;
constexpr int IDC_VACTIVE2 = 1042;
constexpr int IDC_HTOTAL2 = 1043;
constexpr int IDC_VTOTAL2 = 1044;
constexpr int IDC_DOTCLOCK2 = 1045;
constexpr int IDC_REFRESH2 = 1046;
constexpr int IDC_COLOR1 = 1071;
constexpr int IDC_COLOR2 = 1072;
constexpr int IDC_SCAN1 = 1073;
constexpr int IDC_SCAN2 = 1074;

// Custom Modes dialog.
constexpr int IDC_CUSTOM_HACTIVE = 1081;
constexpr int IDC_CUSTOM_VACTIVE = 1082;
constexpr int IDC_CUSTOM_RR = 1083;
constexpr int IDC_CUSTOM_DOTCLOCK = 1084;
constexpr int IDC_CUSTOM_ADD = 1085;
constexpr int IDC_CUSTOM_HTOTAL = 1086;
constexpr int IDC_CUSTOM_REMOVE = 1087;
constexpr int IDC_CUSTOM_VTOTAL = 1088;
constexpr int IDC_CUSTOM_SCAN = 1113;
// Control ids are looked up within one dialog, so the same number can name controls of different
// dialogs, as 1016 and 1106 do here.
constexpr int IDC_CUSTOM_LIST = 1016;

// About page.
constexpr int IDC_PRODUCT_NAME = 1097;
constexpr int IDC_DATA_VERSION = 1094;
constexpr int IDC_NOTICE = 1106;
