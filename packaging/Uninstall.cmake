# Removes what the install rules put in place and leaves the training file
# "Vevidadido.dat": the install folder stays while it holds anything else.
#
#   cmake [-DPREFIX=folder] [-DBINDIR=folder] -P packaging/Uninstall.cmake
# The data folder is $XDG_DATA_HOME or ~/.local/share and the links' folder
# ~/.local/bin, as for the install; a link there goes only when it points at
# the install folder's program. $DESTDIR, when set, is put in front of every
# path.

include("${CMAKE_CURRENT_LIST_DIR}/Layout.cmake")
if(NOT PREFIX)
  set(PREFIX "${VV_DEFAULT_PREFIX}")
endif()
if(NOT BINDIR)
  set(BINDIR "${VV_DEFAULT_BINDIR}")
endif()
vv_data_home(data_home)
vv_desktop_files(files "${data_home}" "${BINDIR}")

set(root "$ENV{DESTDIR}")
foreach(program IN LISTS VV_PROGRAMS)
  set(link "${root}${BINDIR}/${program}")
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" target)
    if(target STREQUAL "${PREFIX}/${program}")
      message(STATUS "Removing: ${link}")
      file(REMOVE "${link}")
    endif()
  endif()
  list(APPEND files "${PREFIX}/${program}")
endforeach()

foreach(file ${files})
  if(EXISTS "${root}${file}" OR IS_SYMLINK "${root}${file}")
    message(STATUS "Removing: ${root}${file}")
    file(REMOVE "${root}${file}")
  endif()
endforeach()

file(GLOB left LIST_DIRECTORIES true "${root}${PREFIX}/*" "${root}${PREFIX}/.*")
if(IS_DIRECTORY "${root}${PREFIX}")
  if(left)
    message(STATUS "Kept: ${root}${PREFIX} (the training and other files stay)")
  else()
    file(REMOVE_RECURSE "${root}${PREFIX}")
  endif()
endif()
