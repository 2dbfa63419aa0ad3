# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Linux installation and its Debian package (cmake --build --preset release --target package):
# /usr/bin/velmora and the tools users run, /usr/share/velmora with the answer sheets, sounds,
# reference lists, the licence and the third-party notices, the desktop entry, icons, AppStream
# metainfo and manual pages. The installed program keeps its data in the user's own folder (see
# InstallLayout).
include(GNUInstallDirs)

set(_share ${CMAKE_INSTALL_DATADIR}/velmora)
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/velmora)
set(_packaging ${PROJECT_SOURCE_DIR}/packaging/linux)
set(_generated ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS velmora velmora-read velmora-scan velmora-report velmora-sheet velmora-makedb
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VELMORA_PROGRAM_DIR}/form/unv25.pdf ${VELMORA_PROGRAM_DIR}/form/unv50.pdf
              ${VELMORA_PROGRAM_DIR}/form/unv100.pdf
        DESTINATION ${_share}/form)
install(FILES ${VELMORA_PROGRAM_DIR}/ses/iyi.wav ${VELMORA_PROGRAM_DIR}/ses/kotu.wav DESTINATION ${_share}/ses)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/yardim DESTINATION ${_share})
# The licence and the third-party notices the About window shows (the long licences the notices
# name are in /usr/share/common-licenses on Debian).
install(FILES ${VELMORA_PROGRAM_DIR}/lisans/LISANS.txt ${VELMORA_PROGRAM_DIR}/lisans/UCUNCU-TARAF.txt
        DESTINATION ${_share}/lisans)
install(FILES ${PROJECT_SOURCE_DIR}/data/seed/ilkod.csv ${PROJECT_SOURCE_DIR}/data/seed/brans.csv
        DESTINATION ${_share}/seed)

install(FILES ${_packaging}/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${_packaging}/velmora.metainfo.xml ${_generated}/tr.velmora.Velmora.metainfo.xml @ONLY)
install(FILES ${_generated}/tr.velmora.Velmora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/velmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/data/icons/velmora-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME velmora.png)
endforeach()

# Manual pages and the changelog, compressed as Debian wants them (no name or time in the header).
set(_compressed "")
foreach(page velmora velmora-read velmora-scan velmora-report velmora-sheet velmora-makedb)
    configure_file(${_packaging}/man/${page}.1 ${_generated}/${page}.1 @ONLY)
    list(APPEND _compressed ${_generated}/${page}.1)
endforeach()
configure_file(${_packaging}/changelog ${_generated}/changelog @ONLY)
list(APPEND _compressed ${_generated}/changelog)
set(_gz "")
foreach(file IN LISTS _compressed)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND gzip -9nc ${file} > ${file}.gz
        DEPENDS ${file}
        VERBATIM)
    list(APPEND _gz ${file}.gz)
endforeach()
add_custom_target(packaging_pages ALL DEPENDS ${_gz})
foreach(page velmora velmora-read velmora-scan velmora-report velmora-sheet velmora-makedb)
    install(FILES ${_generated}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${_generated}/changelog.gz ${_packaging}/copyright DESTINATION ${_doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exam evaluation with optical answer sheets read by a webcam")
set(CPACK_PACKAGE_DESCRIPTION
    "A teacher defines exams (answer keys for booklets A to D, the wrong-answer
rule, the highest score), keeps the student register and holds the students'
optical answer sheets before a webcam: the program reads the marked bubbles,
scores them against the key and stores the result. Ranking lists, report
cards, comparisons and question analyses are printed or saved as PDF and
spreadsheets. The interface is Turkish.")
set(CPACK_PACKAGE_CONTACT "Velmora geliştiricileri <gelistirici@velmora.example>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What the libraries load at run time and dpkg-shlibdeps cannot see: Qt's SQLite and PostgreSQL
# drivers, the screen and picture plugins, the camera's GStreamer elements, the reports' fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, qt6-qpa-plugins, qt6-image-formats-plugins, qt6-translations-l10n, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-dejavu-core, fonts-liberation2")
include(CPack)
