# kit_layer_check()
#   called once at the end of the top CMakeLists, after every unit: writes the target map
#   that scripts/check_layers.py reads (build/<preset>/kit_targets.txt) and registers the
#   check as the test kit.LayersHoldToTheMayUseLines, beside kit.LayerCheckFindsWhatBreaksALine,
#   the check's own test.
#
# The map's first line is "project_binary_dir=<the build folder>". Then one line per target
# of the kit, its fields separated by tabs: its name, its folder, "test" when a source of it
# lies in a tests/ folder, else "code", "binary_dir=<its build folder>", and one field
# "<key>=<list>" for each key of KIT_LAYER_KEYS: what the build gives the target, with the
# generator expressions evaluated for it (the map is written when the build files are
# generated). The compile options hold the target's own, its COMPILE_FLAGS, its sources'
# options and flags and the flags its folder adds to the cache's CMAKE_<LANG>_FLAGS; the
# folders it searches for headers hold its sources' folders too. A value whose expressions
# depend on the language or the link step (which the map cannot evaluate once for the
# target) is not written: the field is "unjudged=<key>" instead, which the check reports.

# The map's keys and the target properties they are read from.
set(KIT_LAYER_KEYS
  links=LINK_LIBRARIES
  interface_links=INTERFACE_LINK_LIBRARIES
  include_dirs=INCLUDE_DIRECTORIES
  interface_include_dirs=INTERFACE_INCLUDE_DIRECTORIES
  compile_options=COMPILE_OPTIONS
  interface_compile_options=INTERFACE_COMPILE_OPTIONS
  precompile_headers=PRECOMPILE_HEADERS
  interface_precompile_headers=INTERFACE_PRECOMPILE_HEADERS
  precompile_headers_reuse_from=PRECOMPILE_HEADERS_REUSE_FROM)

# The generator expressions whose value depends on the language or the link step.
set(KIT_LAYER_CONTEXT_EXPRESSIONS
  "\\$<(COMPILE_LANGUAGE|COMPILE_LANG_AND_ID|LINK_LANGUAGE|LINK_LANG_AND_ID|DEVICE_LINK|HOST_LINK|LINK_LIBRARY|LINK_GROUP)[:>]")

function(kit_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kit_targets_below(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A target property, empty when it is not set.
function(kit_layer_property target property out)
  get_target_property(value ${target} ${property})
  if(NOT value)
    set(value "")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The flags that the folder `dir` adds to the cache's CMAKE_<LANG>_FLAGS (and those of the
# build type), as a list of options.
function(kit_layer_folder_flags dir out)
  set(options "")
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  foreach(language C CXX)
    foreach(variable CMAKE_${language}_FLAGS CMAKE_${language}_FLAGS_${config})
      get_directory_property(flags DIRECTORY ${dir} DEFINITION ${variable})
      set(cached "$CACHE{${variable}}")
      string(FIND "${flags}" "${cached}" at)
      if(at EQUAL 0)
        string(LENGTH "${cached}" length)
        string(SUBSTRING "${flags}" ${length} -1 flags)
      endif()
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(APPEND options ${flags})
    endforeach()
  endforeach()
  set(${out} "${options}" PARENT_SCOPE)
endfunction()

function(kit_layer_check)
  kit_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(map "project_binary_dir=${PROJECT_BINARY_DIR}\n")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    set(keys "")
    foreach(pair IN LISTS KIT_LAYER_KEYS)
      string(REPLACE "=" ";" pair "${pair}")
      list(GET pair 0 key)
      list(GET pair 1 property)
      kit_layer_property(${target} ${property} value_${key})
      list(APPEND keys ${key})
    endforeach()
    kit_layer_property(${target} COMPILE_FLAGS flags)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    kit_layer_folder_flags(${dir} folder_flags)
    list(APPEND value_compile_options ${flags} ${folder_flags})

    set(kind code)
    kit_layer_property(${target} SOURCES sources)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<")
        continue()
      endif()
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
      foreach(property COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
        get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
        if(value AND property STREQUAL "COMPILE_FLAGS")
          separate_arguments(value UNIX_COMMAND "${value}")
        endif()
        if(value AND property STREQUAL "INCLUDE_DIRECTORIES")
          list(APPEND value_include_dirs ${value})
        elseif(value)
          list(APPEND value_compile_options ${value})
        endif()
      endforeach()
      string(FIND "${path}/" "${PROJECT_BINARY_DIR}/" in_build)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
      if(in_build EQUAL 0 OR relative MATCHES "^\\.\\./")
        continue()
      endif()
      if(relative MATCHES "(^|/)tests/")
        set(kind test)
      endif()
    endforeach()

    string(APPEND map "${target}\t${folder}\t${kind}\tbinary_dir=${binary_dir}")
    foreach(key IN LISTS keys)
      if(value_${key} MATCHES "${KIT_LAYER_CONTEXT_EXPRESSIONS}")
        string(APPEND map "\tunjudged=${key}")
      else()
        set_property(TARGET ${target} PROPERTY KIT_LAYER_${key} "${value_${key}}")
        string(APPEND map "\t${key}=$<TARGET_GENEX_EVAL:${target},$<TARGET_PROPERTY:${target},KIT_LAYER_${key}>>")
      endif()
    endforeach()
    string(APPEND map "\n")
  endforeach()
  set(map_file ${PROJECT_BINARY_DIR}/kit_targets.txt)
  file(GENERATE OUTPUT ${map_file} CONTENT "${map}")

  if(KIT_TESTS)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME kit.LayersHoldToTheMayUseLines
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check_layers.py
                     ${PROJECT_SOURCE_DIR} ${map_file})
    add_test(NAME kit.LayerCheckFindsWhatBreaksALine
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/tests/check_layers_test.py
                     ${PROJECT_SOURCE_DIR} ${map_file} ${CMAKE_COMMAND})
  endif()
endfunction()
