# Where an installed copy puts its files, shared by the install rules and
# the uninstall script. The program and its training file live in one
# folder the user owns (the prefix); the desktop entry and the icons go to
# the user's data folder, $XDG_DATA_HOME or ~/.local/share.

set(VV_ICON_SIZES 16 24 32 48 64 128 256)
set(VV_DEFAULT_PREFIX "$ENV{HOME}/.local/opt/vevidadido")

# The user's data folder as the desktop finds it.
function(vv_data_home out)
  set(home "$ENV{XDG_DATA_HOME}")
  if(NOT IS_ABSOLUTE "${home}")
    set(home "$ENV{HOME}/.local/share")
  endif()
  set(${out} "${home}" PARENT_SCOPE)
endfunction()

# Every file installed outside the prefix, given the data folder.
function(vv_desktop_files out data_home)
  set(files "${data_home}/applications/vevidadido.desktop")
  foreach(size IN LISTS VV_ICON_SIZES)
    list(APPEND files "${data_home}/icons/hicolor/${size}x${size}/apps/vevidadido.png")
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
