# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

cmake_minimum_required(VERSION 3.25)
# cmake -DSOURCE_DIR=<source folder> -P CheckLicences.cmake
#
# Fails unless every file of the source folder states its copyright and licence the way REUSE
# describes (a header, or .reuse/dep5 for files that cannot carry one) and every licence named has
# its text in LICENSES/: `reuse lint`. Without the reuse tool the check fails too, saying so: a
# check that cannot run has not passed.
find_program(REUSE reuse)
if(NOT REUSE)
    message(FATAL_ERROR "The reuse tool is not installed, so the licences were not checked. "
                        "Install it (apt-get install reuse; ./setup.sh test does).")
endif()
execute_process(COMMAND ${REUSE} --root ${SOURCE_DIR} lint
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "reuse lint failed (status ${status}) in ${SOURCE_DIR}:\n${output}")
endif()
message(STATUS "reuse lint: ${SOURCE_DIR} is REUSE-compliant")
