# Run by the install before it puts any file in place (kit_install_record_prior_folders in
# Kit.cmake sets KIT_INSTALL_FOLDERS and KIT_PRIOR_FOLDERS_RECORD): writes which of the
# folders are there under the prefix (and DESTDIR), one a line, to the record under the
# prefix. A record that is there already, from an earlier install into the prefix, stays as
# it is: the folders that install made are the kit's, not the prefix's own.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(record "${root}/${KIT_PRIOR_FOLDERS_RECORD}")
if(EXISTS "${record}")
  return()
endif()
set(there "")
foreach(folder IN LISTS KIT_INSTALL_FOLDERS)
  if(IS_DIRECTORY "${root}/${folder}")
    string(APPEND there "${folder}\n")
  endif()
endforeach()
get_filename_component(folder "${record}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${record}" "${there}")
