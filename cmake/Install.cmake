# Install rules: the libraries, the public headers under include/tk/<layer>/ and include/kelo/, and a package config so that
# find_package(KeloSpinEdit) gives tk::toolkit (and the other tk:: layers) and kelo::spinedit.
include(CMakePackageConfigHelpers)

get_property(tk_targets GLOBAL PROPERTY TK_INSTALLED_TARGETS)
install(TARGETS ${tk_targets} EXPORT TkTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS kelospinedit kelospinedit_logic EXPORT KeloSpinEditTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
get_property(tk_layer_folders GLOBAL PROPERTY TK_LAYER_FOLDERS)
list(REMOVE_DUPLICATES tk_layer_folders)
foreach(folder ${tk_layer_folders})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/toolkit/${folder}/include/tk
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/component/include/kelo
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")

set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/KeloSpinEdit)
install(EXPORT TkTargets NAMESPACE tk:: DESTINATION ${config_dir})
install(EXPORT KeloSpinEditTargets NAMESPACE kelo:: DESTINATION ${config_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KeloSpinEditConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/KeloSpinEditConfig.cmake INSTALL_DESTINATION ${config_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KeloSpinEditConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/KeloSpinEditConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/KeloSpinEditConfigVersion.cmake
  DESTINATION ${config_dir})
