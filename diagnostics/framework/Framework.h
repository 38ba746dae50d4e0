#pragma once
// Everything a test handler uses of the framework, in one include:
//   TestEntry.h        the test-table row and the handler type
//   TestPoint.h        the record handed to report_test_point
//   TestRun.h          run, subsection and subtest levels, report_test_point
//   UserBreak.h        break handler and poll_user_break
//   Output.h           LogPrint, ScrPrint, the log file
//   SectionHeader.h    log_section_header
//   TitleBlock.h       the title block (also shown by the help pages)
//   ProgramAbort.h     the "PROGRAM ABORT - " end (255) and abort_program (3)
//   YesNoKey.h         wait_yes_no_key
//   OptionRecord.h     the option record g_options and its defaults
//   OptionFileNames.h  the INI, log, metrics and CRC file names
//   ChipsetGate.h      family_option_mask
//   OptionTokens.h     the token list from the INI file and the command line
//   OptionParser.h     parse_options and the -f, -t and -o parsers
//   OptionValues.h     the option value parsers
//   SplitFields.h      split_fields
//   HelpPages.h        the normal and debug help pages
//   DCtrl.h            display control: runs per display device, current_devices_high
// Framework internals: SubsectionResult.h, ResultList.h, TestRunState.h, FinalReport.h,
// Metrics.h, TextModeFile.h, BiosTicks.h, OptionMessage.h, FrameworkPlatform.h (what the program's
// start-up installs: the host bridge family and the VBE get/set-mode services), RunLock.h (one
// run per folder and per log).

#include "diagnostics/framework/ChipsetGate.h"
#include "diagnostics/framework/DCtrl.h"
#include "diagnostics/framework/HelpPages.h"
#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/OptionParser.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/OptionTokens.h"
#include "diagnostics/framework/OptionValues.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/ProgramAbort.h"
#include "diagnostics/framework/SectionHeader.h"
#include "diagnostics/framework/SplitFields.h"
#include "diagnostics/framework/TestEntry.h"
#include "diagnostics/framework/TestPoint.h"
#include "diagnostics/framework/TestRun.h"
#include "diagnostics/framework/TitleBlock.h"
#include "diagnostics/framework/UserBreak.h"
#include "diagnostics/framework/YesNoKey.h"
