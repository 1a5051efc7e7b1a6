# Script mode: removes every file that MANIFEST, an install_manifest.txt, lists,
# below DESTDIR when that is set, as it was for the install.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing, so this build tree installed nothing.")
endif()
file(STRINGS "${MANIFEST}" installed)
foreach(listed IN LISTS installed)
  set(file "$ENV{DESTDIR}${listed}")
  # A file the user removed by hand is no error: what is wanted is its absence.
  if(NOT EXISTS "${file}" AND NOT IS_SYMLINK "${file}")
    message(STATUS "Already gone: ${file}")
  else()
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
# What it listed is gone, so a second run has nothing to remove.
file(REMOVE "${MANIFEST}")
