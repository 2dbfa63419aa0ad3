# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads variant, which
# Qt needs for std::thread and friends).
#
# Libraries come from two places: MinGW's own sysroot (zlib from Debian's package lives there)
# and the prefix that tools/windows/toolchain.sh fills (Qt, OpenCV, libsodium, ...). The prefix is
# VELMORA_WIN64_PREFIX (a cache variable or environment variable), by default the user's cache.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_AR ${_triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_triple}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT VELMORA_WIN64_PREFIX)
    if(DEFINED ENV{VELMORA_WIN64_PREFIX})
        set(VELMORA_WIN64_PREFIX "$ENV{VELMORA_WIN64_PREFIX}")
    else()
        set(VELMORA_WIN64_PREFIX "$ENV{HOME}/.cache/velmora-win64")
    endif()
endif()
set(VELMORA_WIN64_PREFIX "${VELMORA_WIN64_PREFIX}" CACHE PATH "Prefix holding the cross-built libraries")
# try_compile() projects read this file again; hand them the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELMORA_WIN64_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${_triple} ${VELMORA_WIN64_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${VELMORA_WIN64_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must see the Windows libraries' .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${VELMORA_WIN64_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Qt's tools (moc, rcc, uic, qmlcachegen ...) run on the build machine: Debian's Qt of the same version.
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr CACHE PATH "")
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
endif()
