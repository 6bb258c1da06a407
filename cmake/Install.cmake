# After "cmake --install", a host uses find_package(MxVideoEditor) and links Mx::MxVideoEditor.
include(CMakePackageConfigHelpers)

set(platform FfmpegWrapper Framework CommonCtrls MxProfile)
set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/MxVideoEditor)

install(TARGETS MxVideoEditor ${platform} EXPORT MxVideoEditorTargets)
# Found by the engine relative to its library.
install(TARGETS mxdiscreader DESTINATION ${MX_INSTALL_PROGRAMDIR})
install(EXPORT MxVideoEditorTargets NAMESPACE Mx:: DESTINATION ${package_folder})
write_basic_package_version_file(MxVideoEditorConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/MxVideoEditorConfig.cmake ${PROJECT_BINARY_DIR}/MxVideoEditorConfigVersion.cmake
    DESTINATION ${package_folder})

# The public headers of each library are those at the top of its folder.
list(TRANSFORM platform PREPEND platform/)
foreach(folder MxVideoEditor ${platform})
    cmake_path(GET folder FILENAME name)
    file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
    install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${name})
endforeach()

# The base classes of MxDownloadItem.
install(FILES MxVideoEditor/model/MxMediaItem.h MxVideoEditor/model/MxVideoItem.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/MxVideoEditor/model)
