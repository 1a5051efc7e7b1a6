# Script mode: removes every file that MANIFEST, an install_manifest.txt, lists,
# below DESTDIR when that is set, as it was for the install.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing, so this build tree installed nothing.")
endif()
file(STRINGS "${MANIFEST}" installed)
foreach(listed IN LISTS installed)
  set(file "$ENV{DESTDIR}${listed}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  else()
    message(STATUS "Already gone: ${file}")
  endif()
endforeach()
# What it listed is gone, so a second run has nothing to remove.
file(REMOVE "${MANIFEST}")
