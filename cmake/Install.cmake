# After "cmake --install", a host uses find_package(MxVideoEditor) and links Mx::MxVideoEditor.
#
# Everything lands under the library's own names, so that it can share a prefix with other software:
#   lib/libMxVideoEditor.so*                   the library
#   lib/libMxVideoEditor-NAME.so.1*            the three shared libraries of its platform layer, linked through the
#                                              package's targets only, so without a link that lacks the version
#   lib/cmake/MxVideoEditor/                   the package
#   libexec/MxVideoEditor/mxdiscreader         the program that reads discs' tables
#   include/MxVideoEditor/*.h, model/          the exported classes, and the two that MxDownloadItem inherits from
#   include/MxVideoEditor/platform/NAME/       the headers of the platform layer that a host uses
include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/MxVideoEditor)

install(TARGETS MxVideoEditor EXPORT MxVideoEditorTargets)
install(TARGETS FfmpegWrapper Framework MxProfile EXPORT MxVideoEditorTargets LIBRARY NAMELINK_SKIP)
# Found by the engine relative to its library.
install(TARGETS mxdiscreader DESTINATION ${MX_INSTALL_PROGRAMDIR})
install(EXPORT MxVideoEditorTargets NAMESPACE Mx:: DESTINATION ${package_folder})
write_basic_package_version_file(MxVideoEditorConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/MxVideoEditorConfig.cmake ${PROJECT_BINARY_DIR}/MxVideoEditorConfigVersion.cmake
    DESTINATION ${package_folder})

# The public headers of each library are those at the top of its folder. CommonCtrls is linked into the library.
file(GLOB headers CONFIGURE_DEPENDS MxVideoEditor/*.h)
install(FILES ${headers} DESTINATION ${MX_INSTALL_INCLUDEDIR})
install(FILES MxVideoEditor/model/MxMediaItem.h MxVideoEditor/model/MxVideoItem.h
    DESTINATION ${MX_INSTALL_INCLUDEDIR}/model)
foreach(name FfmpegWrapper Framework MxProfile)
    file(GLOB headers CONFIGURE_DEPENDS platform/${name}/*.h)
    install(FILES ${headers} DESTINATION ${MX_INSTALL_PLATFORM_INCLUDEDIR}/${name})
endforeach()
