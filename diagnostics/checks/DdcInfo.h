#pragma once
// The display data channel test: the DDC service, the EDID block (EdidDecoder.h) and,
// with a local flat panel, the panel data of the flat-panel extension.
//   DdcInfoTest.cpp    the handler and ddc_information_subtest
//   FlatPanelInfo.cpp  print_flat_panel_info

int ddc_information_subtest();
// The "Flat Panel Information:" section.
void print_flat_panel_info();
