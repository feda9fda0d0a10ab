# Install rules: the libraries, every public header under include/, and a package config so that
# find_package(KeloSpinEdit) gives tk::toolkit (and the other tk:: layers) and kelo::spinedit.
include(CMakePackageConfigHelpers)

get_property(tk_targets GLOBAL PROPERTY TK_INSTALLED_TARGETS)
install(TARGETS ${tk_targets} EXPORT TkTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS kelospinedit kelospinedit_logic EXPORT KeloSpinEditTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/toolkit/include/tk DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_SOURCE_DIR}/component/KeloSpinEdit.h
              ${PROJECT_SOURCE_DIR}/component/ValueText.h
              ${PROJECT_SOURCE_DIR}/component/GaugeMath.h
              ${PROJECT_SOURCE_DIR}/component/UnitText.h
              ${PROJECT_SOURCE_DIR}/component/TrackMath.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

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
