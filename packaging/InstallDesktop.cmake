# Install-time part of the install rules: writes the desktop entry with the
# installed program's absolute path and installs it and the icons into the
# user's data folder. Set before it runs: VV_DESKTOP_TEMPLATE,
# VV_ICON_FOLDER (the generated <n>x<n>/vevidadido.png) and VV_STAGE_FOLDER.

include("${CMAKE_CURRENT_LIST_DIR}/Layout.cmake")
vv_data_home(data_home)

vv_exec_value(exec "${CMAKE_INSTALL_PREFIX}/vevidadido")
file(READ "${VV_DESKTOP_TEMPLATE}" entry)
string(REPLACE "@EXEC@" "${exec}" entry "${entry}")
file(WRITE "${VV_STAGE_FOLDER}/vevidadido.desktop" "${entry}")
file(INSTALL "${VV_STAGE_FOLDER}/vevidadido.desktop"
     DESTINATION "${data_home}/applications"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

foreach(size IN LISTS VV_ICON_SIZES)
  file(INSTALL "${VV_ICON_FOLDER}/${size}x${size}/vevidadido.png"
       DESTINATION "${data_home}/icons/hicolor/${size}x${size}/apps"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
