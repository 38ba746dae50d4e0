# Helpers that give every unit folder the same shape:
#   kit_library(<name> [SHARED] [DEPS <targets>...] [SOURCES <extra>...] [TEST_DEPS <targets>...])
#     builds every *.cpp of the folder (not main.cpp) into one library, and every
#     tests/*.cpp into <name>_tests, registered with ctest.
#   kit_program(<name> [DESKTOP] [DEPS <targets>...] [SOURCES <files>...])
#     builds main.cpp (or the given sources) into a program; DESKTOP: one that may show its
#     windows on a desktop, which gets the desktop libraries' leak suppressions.
#   kit_tests(<name> DEPS <targets>...)
#     only the tests/*.cpp of a folder, for folders whose unit is a program.
#   kit_install_program(<target> [NO_KIT_LIBRARIES]) / kit_install_library(<target> [NO_KIT_LIBRARIES])
#     installs a program into bin/ or a shared library into the kit's own lib/display-kit/,
#     each finding the kit's shared libraries through a run path relative to itself, the
#     same in the build tree; NO_KIT_LIBRARIES: one that links none gets no run path.
#   kit_install_record_prior_folders()
#     the install's first rule: notes which of the install's folders were there before it.

set(KIT_SANITIZE_FLAGS "")

function(kit_add_tests name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  if(NOT KIT_TESTS)
    return()
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name}_tests ${test_sources})
  target_link_libraries(${name}_tests PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(${name}_tests PRIVATE
    KIT_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    KIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KIT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Parameterised cases are listed under the names their suite's name generator gives
  # (testsupport/CaseName.h), never under a printed parameter value.
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

function(kit_library name)
  cmake_parse_arguments(L "SHARED" "" "DEPS;SOURCES;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(L_SHARED)
    add_library(${name} SHARED ${sources} ${L_SOURCES})
  else()
    add_library(${name} STATIC ${sources} ${L_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPS})
  if(NOT L_SHARED)
    set_property(GLOBAL APPEND PROPERTY KIT_STATIC_LIBRARIES ${name})
  endif()
  kit_add_tests(${name} DEPS ${name} ${L_TEST_DEPS})
endfunction()

# The desktop libraries' leak suppressions (the sanitizer build's leak check).
set(KIT_DESKTOP_LEAK_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/DesktopLeakSuppressions.cpp)

function(kit_program name)
  cmake_parse_arguments(P "DESKTOP" "" "DEPS;SOURCES" ${ARGN})
  if(NOT P_SOURCES)
    set(P_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  endif()
  if(P_DESKTOP)
    list(APPEND P_SOURCES ${KIT_DESKTOP_LEAK_SUPPRESSIONS})
  endif()
  add_executable(${name} ${P_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${name} PRIVATE ${P_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# The installed layout: programs in bin/; the kit's private shared libraries in a folder of
# its own under lib/, so that their generic names never meet another package's (host/win
# loads the display driver from its own folder); the kit's data in its own folder under
# share/; desktop entries, icons and manual pages where the desktop and man look for them.
# The run paths are relative, so the installed kit works under any prefix. An install rule
# puts its files only into these folders (and folders below the kit's own).
set(KIT_NAME display-kit)
set(KIT_INSTALL_BINDIR bin)
set(KIT_INSTALL_LIBDIR lib/${KIT_NAME})
set(KIT_INSTALL_DATADIR share/${KIT_NAME})
set(KIT_INSTALL_APPLICATIONSDIR share/applications)
set(KIT_INSTALL_ICONSDIR share/icons/hicolor)
set(KIT_ICON_SIZES 16 32 48 64 128)
set(KIT_INSTALL_MAN1DIR share/man/man1)

# Writes share/display-kit/install_prior_folders.txt under the prefix when an install starts,
# before any file is installed: the folders of the layout above (and each folder above them
# up to the prefix, "." for the prefix itself) that are there already, one a line relative to
# the prefix. The install's manifest joins it there (scripts/install). The uninstall
# (scripts/uninstall) removes the folders that its files leave empty, except these, so that
# a prefix is left as it was, its shared folders (share/man, share/applications) included.
function(kit_install_record_prior_folders)
  set(folders .)
  set(leaves ${KIT_INSTALL_BINDIR} ${KIT_INSTALL_LIBDIR} ${KIT_INSTALL_DATADIR}
      ${KIT_INSTALL_APPLICATIONSDIR} ${KIT_INSTALL_MAN1DIR})
  foreach(size IN LISTS KIT_ICON_SIZES)
    list(APPEND leaves ${KIT_INSTALL_ICONSDIR}/${size}x${size}/apps)
  endforeach()
  foreach(leaf IN LISTS leaves)
    set(folder ${leaf})
    while(NOT folder STREQUAL "")
      list(APPEND folders ${folder})
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  install(CODE "set(KIT_INSTALL_FOLDERS \"${folders}\")
set(KIT_PRIOR_FOLDERS_RECORD \"${KIT_INSTALL_DATADIR}/install_prior_folders.txt\")")
  install(SCRIPT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/RecordPriorFolders.cmake)
endfunction()

# The build tree lays the installed programs and libraries out as the install does (bin/ and
# lib/display-kit/ under the build folder), so that each finds the kit's libraries through
# the one run path relative to itself ($ORIGIN), in the build tree as installed. No run path
# is padded for a later rewrite, or holds an empty entry, which the loader would read as the
# current folder; a program or library that links no shared library of the kit's has none.
set(KIT_BUILD_LIBDIR ${PROJECT_BINARY_DIR}/${KIT_INSTALL_LIBDIR})

function(kit_run_path name run_path)
  cmake_parse_arguments(R "NO_KIT_LIBRARIES" "" "" ${ARGN})
  if(R_NO_KIT_LIBRARIES)
    set(run_path "")
  endif()
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "${run_path}" BUILD_WITH_INSTALL_RPATH ON)
endfunction()

function(kit_install_program name)
  kit_run_path(${name} "$ORIGIN/../${KIT_INSTALL_LIBDIR}" ${ARGN})
  install(TARGETS ${name} RUNTIME DESTINATION ${KIT_INSTALL_BINDIR})
  set_property(GLOBAL APPEND PROPERTY KIT_INSTALLED_TARGETS ${name})
endfunction()

function(kit_install_library name)
  kit_run_path(${name} "$ORIGIN" ${ARGN})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${KIT_BUILD_LIBDIR})
  # 0755 as the programs are, also where the platform installs shared libraries without
  # the execute bits (Debian's CMAKE_INSTALL_SO_NO_EXE).
  install(TARGETS ${name} LIBRARY DESTINATION ${KIT_INSTALL_LIBDIR}
          PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set_property(GLOBAL APPEND PROPERTY KIT_INSTALLED_TARGETS ${name})
endfunction()

function(kit_tests name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  kit_add_tests(${name} DEPS ${T_DEPS})
endfunction()

# kit_grammar(<target> <name> GRAMMAR <file.y> [LEXER <file.l>])
#   generates <name>Parser.cpp/.h with bison (warnings are errors, so that every rule has an
#   action that passes on each of its symbols) and <name>Lexer.cpp with flex, and adds them to
#   the target. How a grammar plugs into the parser run time: scriptvalues/LRParser.h.
function(kit_grammar target name)
  cmake_parse_arguments(G "" "GRAMMAR;LEXER" "" ${ARGN})
  find_package(BISON 3.8 REQUIRED)
  find_package(FLEX 2.6 REQUIRED)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
  bison_target(${name}Parser ${CMAKE_CURRENT_SOURCE_DIR}/${G_GRAMMAR} ${out}Parser.cpp
    DEFINES_FILE ${out}Parser.h COMPILE_FLAGS "-Wall -Werror")
  set(generated ${BISON_${name}Parser_OUTPUT_SOURCE})
  if(G_LEXER)
    flex_target(${name}Lexer ${CMAKE_CURRENT_SOURCE_DIR}/${G_LEXER} ${out}Lexer.cpp)
    add_flex_bison_dependency(${name}Lexer ${name}Parser)
    list(APPEND generated ${FLEX_${name}Lexer_OUTPUTS})
  endif()
  # Generated code is not held to the kit's warning set. Position-independent code lets
  # every function with external linkage be replaced at load time, so the compiler would call
  # the parser's small helpers (state moves, token translation) instead of inlining them; the
  # generated parsers and scanners are never replaced that way.
  set_source_files_properties(${generated} PROPERTIES COMPILE_OPTIONS "-w;-fno-semantic-interposition")
  target_sources(${target} PRIVATE ${generated})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# kit_resources(<target> <list file>)
#   embeds resources in the program or shared library <target>, in its ELF section
#   ".kit_resources" (read by host/win/Module.h, also from another module's file by path).
#   Each line of the list file is "<type> <name> <file>": type and name are a decimal integer
#   id or a text without blanks, the file is relative to the list file. '#' starts a comment.
#   The version block is the resource "16 1 <file>" (the format: host/win/Version.h).
function(kit_resources target list_file)
  get_filename_component(list_path ${list_file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(list_dir ${list_path} DIRECTORY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_path})
  file(STRINGS ${list_path} lines)
  set(entries "")
  set(texts "")
  set(data "")
  set(files "")
  set(count 0)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX MATCHALL "[^ \t]+" parts "${line}")
    list(LENGTH parts n)
    if(NOT n EQUAL 3)
      message(FATAL_ERROR "${list_path}: expected '<type> <name> <file>': ${line}")
    endif()
    list(GET parts 0 type)
    list(GET parts 1 name)
    list(GET parts 2 file)
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${list_dir})
    if(NOT EXISTS ${file} OR file MATCHES "[\"\\\\]" OR "${type}${name}" MATCHES "[\"\\\\]")
      message(FATAL_ERROR "${list_path}: missing file or a quote or backslash in: ${line}")
    endif()
    list(APPEND files ${file})
    set(fields "")
    foreach(part type name)
      if(${part} MATCHES "^[0-9]+$")
        string(APPEND fields "0, ${${part}}, ")
      else()
        string(APPEND fields "1, .Lkr_${part}${count} - .Lkr_base, ")
        string(APPEND texts ".Lkr_${part}${count}: .asciz \"${${part}}\"\n")
      endif()
    endforeach()
    string(APPEND entries "    .long ${fields}.Lkr_data${count} - .Lkr_base, .Lkr_end${count} - .Lkr_data${count}\n")
    string(APPEND data ".Lkr_data${count}: .incbin \"${file}\"\n.Lkr_end${count}:\n")
    math(EXPR count "${count} + 1")
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  file(CONFIGURE OUTPUT ${out} CONTENT "// Generated by kit_resources() from ${list_path}.
asm(R\"(
    .pushsection .kit_resources,\"a\",@progbits
    .balign 8
.Lkr_base:
    .ascii \"KITRSRC1\"
    .long .Lkr_blob_end - .Lkr_base
    .long ${count}
${entries}${texts}${data}    .balign 8
.Lkr_blob_end:
    .popsection
)\");
" @ONLY)
  set_source_files_properties(${out} PROPERTIES OBJECT_DEPENDS "${files};${list_path}")
  target_sources(${target} PRIVATE ${out})
endfunction()

# A test program that drives windows on the Qt driver (Qt's offscreen platform) with a
# person's real input: its sources and the libraries under test (SOURCES, LIBS); PNG grabs
# go under the build folder (KIT_GRAB_DIR).
function(kit_qt_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  add_executable(${name} ${ARG_SOURCES} ${KIT_DESKTOP_LEAK_SUPPRESSIONS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} hostqt Qt6::Test GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE KIT_GRAB_DIR="${PROJECT_BINARY_DIR}/grabs")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
