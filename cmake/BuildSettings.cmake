# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# One INTERFACE target carries the warnings, Qt strictness and sanitizer flags for all our targets.
add_library(velmora_build_settings INTERFACE)

target_compile_options(velmora_build_settings INTERFACE -Wall -Wextra -Wpedantic)
if(VELMORA_WERROR)
    target_compile_options(velmora_build_settings INTERFACE -Werror)
endif()

target_compile_definitions(velmora_build_settings INTERFACE
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_DISABLE_DEPRECATED_BEFORE=0x060400
)

if(VELMORA_SANITIZE)
    set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_compile_options(velmora_build_settings INTERFACE ${_san})
    target_link_options(velmora_build_settings INTERFACE ${_san})
endif()

if(WIN32)
    # MinGW's <cmath> declares M_PI and friends only on request in strict C++ mode; glibc's always does.
    target_compile_definitions(velmora_build_settings INTERFACE _USE_MATH_DEFINES)
endif()
