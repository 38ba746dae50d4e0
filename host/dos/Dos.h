#pragma once
// Everything the DOS program reaches of its platform, in one include:
//   Backend.h            the backend seam, install_backend, scoped_backend
//   RealModeRegisters.h  the real-mode register record
//   Memory.h             flat memory by linear address, bulk copies, the BIOS tick count
//   Ports.h              I/O ports
//   Cpu.h                interrupt flag, CPUID, RDMSR, RDTSC, WBINVD
//   Dpmi.h               DPMI host functions, real-mode interrupts
//   Clock.h              millisecond clock, waits, local date and time
//   Keyboard.h           key status and key reads without echo
//   Files.h              DOS handles for names opened for reading
//   Break.h              the break signals
//   Exit.h               exit, abnormal end and abort
//   ProgramFile.h        the program's own file by its full path
//   RunFiles.h           the run's files that nothing written may replace

#include "host/dos/Backend.h"
#include "host/dos/Break.h"
#include "host/dos/Clock.h"
#include "host/dos/Cpu.h"
#include "host/dos/Dpmi.h"
#include "host/dos/Exit.h"
#include "host/dos/Files.h"
#include "host/dos/Keyboard.h"
#include "host/dos/Memory.h"
#include "host/dos/Ports.h"
#include "host/dos/ProgramFile.h"
#include "host/dos/RealModeRegisters.h"
#include "host/dos/RunFiles.h"
