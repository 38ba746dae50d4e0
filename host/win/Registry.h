#pragma once
// The registry: a tree of keys under three roots, each key holding typed values, with the
// platform's calls and result codes.
//
//   Registry.cpp        the platform calls
//   RegistryStore.*     the process's tree kept up to date with its file, the open handles
//   RegistryTree.*      the keys and values in memory, key paths
//   RegistryFormat.*    the file's text
//   RegistryFile.*      reading and rewriting the file, its stamp
//   RegistryPlace.*     where the file lives, and the move of an earlier version's file
//   RegistryLock.*      the lock through which processes take turns at changing the file
//
// Where it lives: the file named by the environment variable KIT_REGISTRY; when that is not
// set, display-kit/registry in the user's configuration folder: XDG_CONFIG_HOME when it holds
// an absolute path, else .config in the home folder (base/HomeFolder.h: HOME, else the user
// database's entry). The first use of that place moves the file of earlier versions,
// .kit-registry in the home folder, there (RegistryPlace.h). With no place at all, the
// registry lives in memory for the process only, and standard error says so once. A registry
// folder that is a link or no folder, a place that another user may change (the file not the
// user's own regular file, or a folder on the way from it to the root another user's or
// writable by others, sticky folders and the user's private group aside: base/TrustedPath.h),
// for KIT_REGISTRY as for the default place, or an old file that cannot be moved, is said
// once on standard error; the registry then reads as empty and refuses every change.
// The file is text (one "[ROOT\path]" line per key, then one line per value, see
// RegistryFormat.h) and is read again whenever another process has replaced it. Every change
// rewrites the whole file through a temporary file beside it and a rename, so a failed
// write leaves the old file as it was; the change is then undone in memory too, the call
// returns the error and a line on standard error names the file and the reason. A change
// that would make the file larger than its reader takes (RegistryFileLimit) is refused so
// (ERROR_DISK_FULL), the file kept as it was.
// A file that cannot be read or parsed is reported once on standard error; the registry
// then reads as empty and refuses every change (ERROR_REGISTRY_CORRUPT), deletions of keys
// and values included, so that nothing overwrites it. Only a regular file of at most 4 MiB
// is read (opened without blocking): a folder, a FIFO, a device or a larger file is such a
// file, and no lock file is made beside it.
//
// Processes that change one file take turns through the lock file "<file>.lock" beside it:
// the user's own (mode 0600), never reached through a symbolic link, waited for at most
// RegistryLockWait. When another process holds it longer, standard error names the lock
// file and the change is refused as for a file that cannot be written; later calls of the
// process do not wait again until they get the lock. A registry file made anew is the
// user's own (0600) too, also at the end of a link.
//
// Key and value names compare without regard to ASCII letter case and keep the case they
// were created with. The unnamed (default) value of a key is the one named "" or null.

#include "host/win/WinTypes.h"

#include <chrono>
#include <cstddef>
#include <string>

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

// Roots (predefined handles: always open, never closed).
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(std::uintptr_t{0x80000000}))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(std::uintptr_t{0x80000001}))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(std::uintptr_t{0x80000002}))

// Results of the registry calls.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_PATH_NOT_FOUND = 3;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_OUTOFMEMORY = 14;
constexpr LONG ERROR_WRITE_FAULT = 29;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_DISK_FULL = 112;
constexpr LONG ERROR_BAD_PATHNAME = 161;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_REGISTRY_CORRUPT = 1015;
constexpr LONG ERROR_KEY_DELETED = 1018;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// Access rights of a key handle.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Options and dispositions of RegCreateKeyEx.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Limits: a key name (one path step) holds at most 255 characters, a value name at most
// 16383, a key path at most 512 steps, a value's data at most 1 MiB.
constexpr std::size_t MaxRegistryKeyName = 255;
constexpr std::size_t MaxRegistryValueName = 16383;
constexpr std::size_t MaxRegistryDepth = 512;
constexpr std::size_t MaxRegistryValueSize = 1u << 20;

// Opens the key `subKey` below `key`, creating it and every missing key on the way.
// `reserved` must be 0; class, options and security are accepted and ignored.
// A sub-key path may end with one backslash; empty steps are ERROR_BAD_PATHNAME.
LSTATUS RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* keyClass,
                       DWORD options, REGSAM access, const void* security, PHKEY result,
                       DWORD* disposition);
// Opens an existing key; ERROR_FILE_NOT_FOUND when it is missing.
LSTATUS RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, PHKEY result);
// Stores a value (replacing one of the same name). A REG_SZ or REG_EXPAND_SZ value always
// ends with a NUL: one is added when `data` has none. A REG_DWORD takes exactly 4 bytes.
LSTATUS RegSetValueEx(HKEY key, const char* valueName, DWORD reserved, DWORD type,
                      const BYTE* data, DWORD size);
// Reads a value. With `data` null only the type and size are returned; with a buffer that
// is too small, ERROR_MORE_DATA and the size needed, and the buffer is left unchanged.
LSTATUS RegQueryValueEx(HKEY key, const char* valueName, DWORD* reserved, DWORD* type,
                        BYTE* data, DWORD* size);
// Deletes `subKey` with everything below it; with a null or empty `subKey`, every value and
// sub-key of `key` itself (the key stays).
LSTATUS RegDeleteTree(HKEY key, const char* subKey);
LSTATUS RegDeleteValue(HKEY key, const char* valueName);
// The name of the index-th sub-key (in name order); ERROR_NO_MORE_ITEMS past the last.
// `nameSize` is the buffer's size in characters and returns the name's length.
// Classes and write times are not kept: `keyClass` and `lastWriteTime` must be null.
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                     char* keyClass, DWORD* classSize, void* lastWriteTime);
LSTATUS RegCloseKey(HKEY key);

// The file that holds the registry now ("" when it lives in memory only).
std::string RegistryFilePath();
// The largest registry file read.
inline constexpr std::size_t RegistryFileLimit = std::size_t(4) << 20;
// The longest wait for another process's lock on the registry file.
inline constexpr std::chrono::milliseconds RegistryLockWait{10000};
// Closes every open handle and forgets what was read, so that the next call reads the file
// that KIT_REGISTRY names then, or makes the default place ready again (tests point either at
// a temporary folder and call this); the wait for the lock is RegistryLockWait again and no
// refusal is kept.
void ResetRegistry();
// Sets the longest wait for the lock until the next ResetRegistry (tests that hold the lock
// in another process shorten it).
void SetRegistryLockWait(std::chrono::milliseconds wait);
// The first change the registry refused since ResetRegistry (or the start), as standard
// error said it: "" when none was. For tools whose whole job is a change of the registry
// (regsvr), whose callers may not look at each call's status.
std::string FirstRegistryRefusal();
