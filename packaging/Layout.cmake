# Where an installed copy puts its files, shared by the build, the install
# rules and the uninstall script. The programs and the training file live
# in one folder the user owns (the prefix), linked into a folder on the
# PATH (~/.local/bin); the desktop entry, the icons, the AppStream metadata
# and the completion go to the user's data folder, $XDG_DATA_HOME or
# ~/.local/share; the manual pages beside the links' folder, where man
# looks for the commands on the PATH (~/.local/share/man).

# The one name the desktop knows the program by: the desktop entry's and
# the metadata's file name and id, the icon's name, and the window's
# WM_CLASS on X11 and app_id on Wayland.
set(VV_APP_ID "io.github.vevidadido.Vevidadido")
set(VV_HOMEPAGE "https://github.com/vevidadido/vevidadido")
# The names of an install from before the desktop id, which uninstall
# removes too.
set(VV_OLD_DESKTOP_NAME "vevidadido")

set(VV_PROGRAMS vevidadido vevidadido-tool)
set(VV_MAN_PAGES vevidadido.1 vevidadido-tool.1)
set(VV_ICON_SIZES 16 24 32 48 64 128 256)
set(VV_DEFAULT_PREFIX "$ENV{HOME}/.local/opt/vevidadido")
set(VV_DEFAULT_BINDIR "$ENV{HOME}/.local/bin")

# The user's data folder as the desktop finds it.
function(vv_data_home out)
  set(home "$ENV{XDG_DATA_HOME}")
  if(NOT IS_ABSOLUTE "${home}")
    set(home "$ENV{HOME}/.local/share")
  endif()
  set(${out} "${home}" PARENT_SCOPE)
endfunction()

# Where bash-completion looks for a user's completions.
function(vv_completion_folder out data_home)
  set(folder "$ENV{BASH_COMPLETION_USER_DIR}")
  if(IS_ABSOLUTE "${folder}")
    set(folder "${folder}/completions")
  else()
    set(folder "${data_home}/bash-completion/completions")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# The manual pages' section folder for links in `bindir`: man finds
# <dir>/../share/man for each <dir>/bin on the PATH.
function(vv_man_folder out bindir)
  get_filename_component(parent "${bindir}" DIRECTORY)
  set(${out} "${parent}/share/man/man1" PARENT_SCOPE)
endfunction()

# Every file installed outside the prefix but the links, given the data
# folder and the links' folder; the names of an older install included.
function(vv_desktop_files out data_home bindir)
  set(files "${data_home}/applications/${VV_APP_ID}.desktop" "${data_home}/metainfo/${VV_APP_ID}.metainfo.xml"
            "${data_home}/applications/${VV_OLD_DESKTOP_NAME}.desktop")
  foreach(size IN LISTS VV_ICON_SIZES)
    foreach(name "${VV_APP_ID}" "${VV_OLD_DESKTOP_NAME}")
      list(APPEND files "${data_home}/icons/hicolor/${size}x${size}/apps/${name}.png")
    endforeach()
  endforeach()
  vv_completion_folder(completions "${data_home}")
  list(APPEND files "${completions}/vevidadido-tool")
  vv_man_folder(man "${bindir}")
  foreach(page IN LISTS VV_MAN_PAGES)
    list(APPEND files "${man}/${page}")
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# The program's path as the value of a desktop entry's Exec key: quoted
# when it holds a character the launcher treats specially, then with the
# string escapes of the entry (backslash, percent).
function(vv_exec_value out path)
  if(path MATCHES "\n")
    message(FATAL_ERROR "The install folder's path holds a line break: ${path}")
  endif()
  set(value "${path}")
  if(value MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
    foreach(c "\\" "\"" "`" "$")
      string(REPLACE "${c}" "\\${c}" value "${value}")
    endforeach()
    set(value "\"${value}\"")
  endif()
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "%" "%%" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
