# kit_layer_check()
#   called once at the end of the top CMakeLists, after every unit: writes the target map
#   that scripts/check_layers.py reads (build/<preset>/kit_targets.txt: one line per target
#   of the kit with its name, its folder, "test" when a source of it lies in a tests/
#   folder, else "code", and the targets it links) and registers the check as the test
#   kit.LayersHoldToTheMayUseLines, beside kit.LayerCheckFindsWhatBreaksALine, the check's
#   own test.

function(kit_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kit_targets_below(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(kit_layer_check)
  kit_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(map "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    set(kind code)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<")
        continue()
      endif()
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
      string(FIND "${path}/" "${PROJECT_BINARY_DIR}/" in_build)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
      if(in_build EQUAL 0 OR relative MATCHES "^\\.\\./")
        continue()
      endif()
      if(relative MATCHES "(^|/)tests/")
        set(kind test)
      endif()
    endforeach()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    string(APPEND map "${target}\t${folder}\t${kind}\t${links}\n")
  endforeach()
  set(map_file ${PROJECT_BINARY_DIR}/kit_targets.txt)
  set(old "")
  if(EXISTS ${map_file})
    file(READ ${map_file} old)
  endif()
  if(NOT old STREQUAL map)
    file(WRITE ${map_file} "${map}")
  endif()

  if(KIT_TESTS)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME kit.LayersHoldToTheMayUseLines
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check_layers.py
                     ${PROJECT_SOURCE_DIR} ${map_file})
    add_test(NAME kit.LayerCheckFindsWhatBreaksALine
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/tests/check_layers_test.py
                     ${PROJECT_SOURCE_DIR} ${map_file})
  endif()
endfunction()
