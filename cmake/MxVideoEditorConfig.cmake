include(CMakeFindDependencyMacro)
# The library shows its .svg pictures through QImage, which reads them with the SVG image plugin of Qt's Svg module:
# a host needs that plugin at run time (on Debian, in libqt6svg6), though nothing links to the module.
find_dependency(Qt6 6.4 COMPONENTS Widgets Svg)

include(${CMAKE_CURRENT_LIST_DIR}/MxVideoEditorTargets.cmake)
