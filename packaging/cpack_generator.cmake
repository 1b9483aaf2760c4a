# Read by cpack for each generator: which component it packs.
if(CPACK_GENERATOR STREQUAL "TGZ")
  # One program folder, portable: both programs, the starter and Skins/ beside them.
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL portable)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_FILE_NAME "Tirvalona-${CPACK_PACKAGE_VERSION}")
else()
  set(CPACK_COMPONENTS_ALL system)
endif()
