# Install-time part of the install rules: writes the desktop entry with the
# installed program's absolute path and installs it, the icons, the
# metadata, the manual pages and the completion into the user's folders,
# and links the programs into the links' folder: $VV_BINDIR, or
# ~/.local/bin. Set before it runs: VV_DESKTOP_TEMPLATE, VV_COMPLETION and
# VV_BUILT_FOLDER (the packaging folder of the build tree, holding
# icons/<n>x<n>/vevidadido.png, man/ and the metadata). $DESTDIR, when set,
# is put in front of every path, and the entry and the links still name the
# final ones.

include("${CMAKE_CURRENT_LIST_DIR}/Layout.cmake")
vv_data_home(data_home)
set(bindir "$ENV{VV_BINDIR}")
if(NOT bindir)
  set(bindir "${VV_DEFAULT_BINDIR}")
endif()
set(root "$ENV{DESTDIR}")
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

vv_exec_value(exec "${CMAKE_INSTALL_PREFIX}/vevidadido")
file(READ "${VV_DESKTOP_TEMPLATE}" entry)
string(REPLACE "@EXEC@" "${exec}" entry "${entry}")
string(REPLACE "@APP_ID@" "${VV_APP_ID}" entry "${entry}")
file(WRITE "${VV_BUILT_FOLDER}/${VV_APP_ID}.desktop" "${entry}")
file(INSTALL "${VV_BUILT_FOLDER}/${VV_APP_ID}.desktop" DESTINATION "${data_home}/applications"
     FILE_PERMISSIONS ${readable})
file(INSTALL "${VV_BUILT_FOLDER}/${VV_APP_ID}.metainfo.xml" DESTINATION "${data_home}/metainfo"
     FILE_PERMISSIONS ${readable})

foreach(size IN LISTS VV_ICON_SIZES)
  file(INSTALL "${VV_BUILT_FOLDER}/icons/${size}x${size}/vevidadido.png"
       DESTINATION "${data_home}/icons/hicolor/${size}x${size}/apps" RENAME "${VV_APP_ID}.png"
       FILE_PERMISSIONS ${readable})
endforeach()

vv_man_folder(man "${bindir}")
foreach(page IN LISTS VV_MAN_PAGES)
  file(INSTALL "${VV_BUILT_FOLDER}/man/${page}" DESTINATION "${man}" FILE_PERMISSIONS ${readable})
endforeach()

vv_completion_folder(completions "${data_home}")
file(INSTALL "${VV_COMPLETION}" DESTINATION "${completions}" RENAME vevidadido-tool FILE_PERMISSIONS ${readable})

# A link replaces an older link, never a file of the user's.
file(MAKE_DIRECTORY "${root}${bindir}")
foreach(program IN LISTS VV_PROGRAMS)
  set(link "${root}${bindir}/${program}")
  if(EXISTS "${link}" AND NOT IS_SYMLINK "${link}")
    message(WARNING "Not linking ${program}: ${link} is a file of its own")
    continue()
  endif()
  message(STATUS "Linking: ${link} -> ${CMAKE_INSTALL_PREFIX}/${program}")
  file(REMOVE "${link}")
  file(CREATE_LINK "${CMAKE_INSTALL_PREFIX}/${program}" "${link}" SYMBOLIC)
endforeach()
