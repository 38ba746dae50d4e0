// vym: the display-bandwidth calculator.
#include "bandwidth/PSheetApp.h"

namespace {
// The one application object, built before the entry point.
CPSheetApp theApp;
} // namespace

int main() { return AfxWinMain(); }
