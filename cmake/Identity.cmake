# The application id names the desktop entry, the icon and the AppStream
# metainfo of an installation (the files in data/ carry it in their names),
# and the program sets it as its desktop file name.
set(VELQORANDIS_APP_ID io.github.velqorandis.Velqorandis)
# The sizes of the application icon's PNGs (data/icons/png/SIZE/): compiled
# into the window, installed into the icon theme, made by scripts/make_icons.sh.
set(VELQORANDIS_ICON_SIZES 16 24 32 48 64 128 256)

# Run as a script, prints one of them for the shell scripts, a list with blanks:
#   cmake -D PRINT=VELQORANDIS_ICON_SIZES -P cmake/Identity.cmake
if(CMAKE_SCRIPT_MODE_FILE AND PRINT)
  if(NOT DEFINED ${PRINT})
    message(FATAL_ERROR "cmake/Identity.cmake does not define ${PRINT}")
  endif()
  list(JOIN ${PRINT} " " value)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${value}")
endif()
