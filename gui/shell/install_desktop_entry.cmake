# Run by cmake --install: writes the desktop menu entry for the installed
# program folder and puts the icon beside the user's others.
# In: TIRVALONA_DESKTOP_DATA_DIR (may be empty), TIRVALONA_DESKTOP_TEMPLATE,
# TIRVALONA_ICON, TIRVALONA_ENTRY (the entry file to write), and
# CMAKE_INSTALL_PREFIX as given to cmake --install.
set(data_dir "${TIRVALONA_DESKTOP_DATA_DIR}")
if(NOT data_dir)
  if(NOT "$ENV{XDG_DATA_HOME}" STREQUAL "")
    set(data_dir "$ENV{XDG_DATA_HOME}")
  else()
    set(data_dir "$ENV{HOME}/.local/share")
  endif()
endif()

# Exec's path in quotes: there a backslash, quote, backquote and dollar are
# escaped with a backslash, the backslashes then once more as a string's are,
# and a per cent sign is doubled.
set(exec "${CMAKE_INSTALL_PREFIX}/Tirvalonachan")
string(REPLACE "\\" "\\\\" exec "${exec}")
foreach(special "\"" "`" "$")
  string(REPLACE "${special}" "\\${special}" exec "${exec}")
endforeach()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(TIRVALONA_EXEC "${exec}")
configure_file("${TIRVALONA_DESKTOP_TEMPLATE}" "${TIRVALONA_ENTRY}" @ONLY)

file(INSTALL "${TIRVALONA_ENTRY}" DESTINATION "$ENV{DESTDIR}${data_dir}/applications")
file(INSTALL "${TIRVALONA_ICON}" DESTINATION "$ENV{DESTDIR}${data_dir}/icons/hicolor/256x256/apps")
