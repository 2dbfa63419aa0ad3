# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The layer a tool (or a tool's helper library) stands on: it may link and include that layer and
# the ones before it in VELMORA_LAYERS (src/CMakeLists.txt), nothing later.
function(velmora_tool_layer target layer)
    set_target_properties(${target} PROPERTIES VELMORA_LAYER ${layer})
endfunction()

function(_velmora_targets_below dir out)
    get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
    get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _velmora_targets_below(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Writes what tests/structure/CheckLayers.cmake checks: the order of the layers, every target of
# src/ and tools/ with its layer and the program's libraries it links, and every source file with
# its target. Called once every target is defined.
function(velmora_write_layer_manifest)
    list(JOIN VELMORA_LAYERS "," order)
    set(manifest "order|${order}\n")
    _velmora_targets_below(${PROJECT_SOURCE_DIR}/src src_targets)
    _velmora_targets_below(${PROJECT_SOURCE_DIR}/tools tool_targets)
    foreach(target IN LISTS src_targets tool_targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
            continue() # custom steps and the build settings compile no file of ours
        endif()
        get_target_property(layer ${target} VELMORA_LAYER)
        if(NOT layer)
            set(layer "")
        endif()
        get_target_property(links ${target} LINK_LIBRARIES)
        set(own "")
        foreach(link IN LISTS links)
            if(TARGET ${link})
                get_target_property(link_layer ${link} VELMORA_LAYER)
                if(link_layer)
                    list(APPEND own ${link})
                endif()
            endif()
        endforeach()
        list(JOIN own "," own)
        string(APPEND manifest "target|${target}|${layer}|${own}\n")
        get_target_property(source_dir ${target} SOURCE_DIR)
        get_target_property(files ${target} SOURCES)
        foreach(file IN LISTS files)
            if(file MATCHES "\\.(h|cpp)$")
                cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${source_dir} NORMALIZE)
                string(APPEND manifest "file|${file}|${target}\n")
            endif()
        endforeach()
    endforeach()
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/velmora-layers.txt CONTENT "${manifest}")
endfunction()
