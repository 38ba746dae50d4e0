# Run by the install before it puts any file in place (kit_install_record_prior_folders in
# Kit.cmake sets KIT_INSTALL_FOLDERS and KIT_PRIOR_FOLDERS_FILE): writes which of the folders
# are there under the prefix (and DESTDIR), one a line.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(there "")
foreach(folder IN LISTS KIT_INSTALL_FOLDERS)
  if(IS_DIRECTORY "${root}/${folder}")
    string(APPEND there "${folder}\n")
  endif()
endforeach()
file(WRITE "${KIT_PRIOR_FOLDERS_FILE}" "${there}")
