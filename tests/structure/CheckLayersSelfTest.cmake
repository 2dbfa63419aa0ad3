# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

cmake_minimum_required(VERSION 3.25)
# cmake -DCHECK=<CheckLayers.cmake> -DWORK=<empty folder> -P CheckLayersSelfTest.cmake
#
# The layer check must fail on what it is there to catch: a small program of three layers is
# checked once as it is (it passes) and once with a wrong link of a layer, a wrong link of a tool,
# an include reaching a later layer and a layer's file outside its folder planted in it.
foreach(var CHECK WORK)
    if(NOT ${var})
        message(FATAL_ERROR "CheckLayersSelfTest.cmake needs -D${var}=...")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
set(src "${WORK}/src")
file(WRITE "${src}/data/Table.h" "#pragma once\n")
file(WRITE "${src}/data/Table.cpp" "#include \"Table.h\"\n")
file(WRITE "${src}/screens/Window.h" "#pragma once\n#include \"data/Table.h\"\n")
file(WRITE "${src}/screens/Window.cpp" "#include \"screens/Window.h\"\n")
file(WRITE "${src}/data/Planted.cpp" "#include \"Table.h\"\n#include \"screens/Window.h\"\n")
file(WRITE "${src}/screens/Strayed.cpp" "#include \"data/Table.h\"\n")
file(WRITE "${WORK}/tools/scan/main.cpp" "#include \"data/Table.h\"\n#include \"screens/Window.h\"\n")

function(manifest out planted)
    set(text "order|formats,data,reading,media,logic,screens\n")
    string(APPEND text "target|velmora_formats|formats|\n")
    if(planted)
        string(APPEND text "target|velmora_data|data|velmora_formats,velmora_screens\n")
        string(APPEND text "target|velmora-scan|media|velmora_data,velmora_screens\n")
    else()
        string(APPEND text "target|velmora_data|data|velmora_formats\n")
        string(APPEND text "target|velmora-scan|screens|velmora_data,velmora_screens\n")
    endif()
    string(APPEND text "target|velmora_reading|reading|velmora_data\n")
    string(APPEND text "target|velmora_media|media|velmora_reading\n")
    string(APPEND text "target|velmora_logic|logic|velmora_reading\n")
    string(APPEND text "target|velmora_screens|screens|velmora_data,velmora_logic\n")
    string(APPEND text "file|${src}/data/Table.h|velmora_data\nfile|${src}/data/Table.cpp|velmora_data\n")
    string(APPEND text "file|${src}/screens/Window.h|velmora_screens\nfile|${src}/screens/Window.cpp|velmora_screens\n")
    string(APPEND text "file|${WORK}/tools/scan/main.cpp|velmora-scan\n")
    if(planted)
        string(APPEND text "file|${src}/data/Planted.cpp|velmora_data\nfile|${src}/screens/Strayed.cpp|velmora_data\n")
    endif()
    # The check refuses a list too short to be the program's: files it has no text of fill it up.
    foreach(i RANGE 1 300)
        string(APPEND text "file|${src}/data/Generated${i}.cpp|velmora_data\n")
    endforeach()
    file(WRITE "${out}" "${text}")
endfunction()

manifest("${WORK}/sound.txt" OFF)
execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${WORK}/sound.txt -DSOURCE_DIR=${WORK} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The layer check fails a program that follows the order:\n${out}${err}")
endif()

manifest("${WORK}/planted.txt" ON)
execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${WORK}/planted.txt -DSOURCE_DIR=${WORK} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
    message(FATAL_ERROR "The layer check passed a program with faults planted in it:\n${out}${err}")
endif()
string(REGEX REPLACE "[ \t\r\n]+" " " said "${err}")
foreach(expected
        "velmora_data (data) links velmora_screens (screens), a later layer"
        "velmora-scan (media) links velmora_screens (screens), a later layer"
        "src/data/Planted.cpp (data) includes screens/Window.h (screens), a later layer"
        "tools/scan/main.cpp (media) includes screens/Window.h (screens), a later layer"
        "src/screens/Strayed.cpp: a file of the data layer outside src/data/")
    string(FIND "${said}" "${expected}" at)
    if(at LESS 0)
        message(FATAL_ERROR "The layer check did not say \"${expected}\":\n${err}")
    endif()
endforeach()
string(FIND "${said}" "Table.cpp" at)
if(NOT at LESS 0)
    message(FATAL_ERROR "The layer check blamed a file that follows the order:\n${err}")
endif()
message(STATUS "The layer check passes the sound program and names each of the five planted faults.")
