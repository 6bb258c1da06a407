set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# Programs too are compiled like libraries, so that they can share a precompiled header.
add_compile_options(-Wall -Wextra -fPIC)

find_program(MOLD_LINKER mold)
if(MOLD_LINKER)
    add_link_options(-fuse-ld=mold)
endif()

if(MX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
else()
    add_link_options(LINKER:--no-undefined)
endif()

# Parsing Qt's headers is most of the cost of compiling a file.
function(mx_precompile_qt target)
    target_precompile_headers(${target} PRIVATE <QtCore> ${ARGN})
endfunction()

# A host's own names must not take the place of the library's: what a library's installed headers mark is all that it
# exports, and its calls go to its own functions even where a host defines one of the same name.
function(mx_keep_names_inside target)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL SHARED_LIBRARY)
        target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions)
    endif()
endfunction()
