# Helpers that give every unit folder the same shape:
#   kit_library(<name> [SHARED] [DEPS <targets>...] [SOURCES <extra>...] [TEST_DEPS <targets>...])
#     builds every *.cpp of the folder (not main.cpp) into one library, and every
#     tests/*.cpp into <name>_tests, registered with ctest.
#   kit_program(<name> [DEPS <targets>...] [SOURCES <files>...])
#     builds main.cpp (or the given sources) into a program.
#   kit_tests(<name> DEPS <targets>...)
#     only the tests/*.cpp of a folder, for folders whose unit is a program.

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
  target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(${name}_tests PRIVATE
    KIT_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    KIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KIT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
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
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  if(NOT L_SHARED)
    set_property(GLOBAL APPEND PROPERTY KIT_STATIC_LIBRARIES ${name})
  endif()
  kit_add_tests(${name} DEPS ${name} ${L_TEST_DEPS})
endfunction()

function(kit_program name)
  cmake_parse_arguments(P "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT P_SOURCES)
    set(P_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  endif()
  add_executable(${name} ${P_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${name} PRIVATE ${P_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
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
  # Generated code is not held to the kit's warning set.
  set_source_files_properties(${generated} PROPERTIES COMPILE_OPTIONS "-w")
  target_sources(${target} PRIVATE ${generated})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
