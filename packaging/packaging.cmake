# Installation: the programs a user runs with their manual pages, the desktop entry, the icons,
# the AppStream metainfo, FlightGear's protocol file and the browser page. `cmake --install` and the Debian package
# (debian/, scripts/package, docs/packaging.md) both use these rules.
include(GNUInstallDirs)

# Every program a user runs. Each has its manual page, packaging/man/NAME.1.scd; a program whose
# target this build lacks (korvalis-fgbridge on Windows, korvalis-mqtt without libmosquitto) is left
# out.
set(korvalis_user_programs korvalis-asi korvalis-sim korvalis-fgbridge korvalis-render
                           korvalis-mqtt)

foreach(program ${korvalis_user_programs})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(WIN32)
  return()
endif()

# The manual pages, from scdoc's plain-text format. Without scdoc there are none (the Debian
# package build has it, and its test checks that every program has its page).
find_program(KORVALIS_SCDOC scdoc)
if(KORVALIS_SCDOC)
  set(pages "")
  foreach(program ${korvalis_user_programs})
    if(NOT TARGET ${program})
      continue()
    endif()
    set(source ${PROJECT_SOURCE_DIR}/packaging/man/${program}.1.scd)
    set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
    if(NOT EXISTS ${source})
      # The package's tests fail on a program without its page; the build goes on.
      message(WARNING "${program} has no manual page: write ${source}")
      continue()
    endif()
    add_custom_command(OUTPUT ${page}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                       COMMAND sh -c "\"$0\" < \"$1\" > \"$2\"" ${KORVALIS_SCDOC} ${source} ${page}
                       DEPENDS ${source} VERBATIM)
    list(APPEND pages ${page})
  endforeach()
  add_custom_target(korvalis_manual_pages ALL DEPENDS ${pages})
  install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "scdoc not found: no manual pages")
endif()

install(FILES ${PROJECT_SOURCE_DIR}/packaging/korvalis-asi.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/invalid.korvalis.asi.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME korvalis-asi.png)
endforeach()

# FlightGear reads a protocol from the Protocol folder of each of its data paths: its own root
# and every --data=DIR. Ours gets a data folder of its own, so that nothing is put into
# FlightGear's files: fgfs --data=/usr/share/korvalis-asi/flightgear (docs/flightgear.md).
if(TARGET korvalis-fgbridge)
  install(FILES ${PROJECT_SOURCE_DIR}/tools/fgbridge/korvalis.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/korvalis-asi/flightgear/Protocol)
endif()

# The browser page, as it stands in the source tree: mosquitto serves the folder itself
# (http_dir /usr/share/korvalis-asi/web, docs/browser.md).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/web/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korvalis-asi/web)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/flightgear.md
              ${PROJECT_SOURCE_DIR}/docs/transport.md ${PROJECT_SOURCE_DIR}/docs/network.md
              ${PROJECT_SOURCE_DIR}/docs/browser.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvalis-asi)
install(FILES ${PROJECT_SOURCE_DIR}/docs/examples/mosquitto-browser.conf
              ${PROJECT_SOURCE_DIR}/docs/examples/mosquitto-browser.acl
              ${PROJECT_SOURCE_DIR}/docs/examples/mosquitto-browser-tls.conf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvalis-asi/examples)
