# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

cmake_minimum_required(VERSION 3.25)
# cmake -DMANIFEST=<velmora-layers.txt> -P CheckLayers.cmake
#
# Fails when a file of the program includes a header of a layer its own layer does not link: a
# widget-free layer reaching up into the widgets, the data layer into the reports, and so on. The
# manifest lists every file as "path|layer|layers below it". An include is looked up beside the
# including file first, then below src/, as the compiler does.
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "No layer list at '${MANIFEST}': configure the build first.")
endif()
file(STRINGS "${MANIFEST}" entries)
list(LENGTH entries count)
if(count LESS 100)
    message(FATAL_ERROR "The layer list names only ${count} files; it cannot be the program's.")
endif()

foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 path)
    list(GET fields 1 layer)
    set(layer_of_${path} ${layer})
    if(NOT root)
        # Every file lies below src/; the first tells where that is.
        string(REGEX REPLACE "^(.*/src)/.*$" "\\1" root "${path}")
    endif()
endforeach()

set(problems "")
set(checked 0)
foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" fields "${entry}")
    list(LENGTH fields n)
    list(GET fields 0 path)
    list(GET fields 1 layer)
    set(allowed "")
    if(n GREATER 2)
        list(GET fields 2 allowed)
        string(REPLACE "," ";" allowed "${allowed}")
    endif()
    if(NOT EXISTS "${path}")
        continue() # generated files
    endif()
    cmake_path(GET path PARENT_PATH folder)
    file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
        set(target "")
        if(EXISTS "${folder}/${header}")
            cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY "${folder}" NORMALIZE OUTPUT_VARIABLE target)
        elseif(EXISTS "${root}/${header}")
            cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY "${root}" NORMALIZE OUTPUT_VARIABLE target)
        else()
            continue() # a library's header, or one the build generates
        endif()
        math(EXPR checked "${checked} + 1")
        set(other "${layer_of_${target}}")
        if(other STREQUAL "")
            string(APPEND problems "\n  ${path}: includes ${header}, which belongs to no layer")
        elseif(NOT other STREQUAL layer AND NOT other IN_LIST allowed)
            string(APPEND problems "\n  ${path} (${layer}) includes ${header} (${other})")
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Includes against the layers:${problems}")
endif()
message(STATUS "${count} files, ${checked} includes of the program's own headers: all follow the layers.")
