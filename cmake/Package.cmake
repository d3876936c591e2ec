# What `cmake --install` puts where, and the Debian package CPack makes of it:
#   bin/velmora
#   share/velmora/{pgmdata,agxdata,help}   copied into the user's data folder on first start
#   share/applications/velmora.desktop
#   share/icons/hicolor/scalable/apps/velmora.svg
# velmora-demo and velmora-dbf stay out: they are developers' tools, and the demo's
# made-up members and dogs have no place in a secretary's data folder.
include(GNUInstallDirs)

set(VELMORA_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/velmora)
# The program looks for its installed data relative to its own folder.
file(RELATIVE_PATH velmora_installed_data
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${VELMORA_SHARE_DIR})
target_compile_definitions(velmora_system PRIVATE VELMORA_INSTALLED_DATA="${velmora_installed_data}")

# The templates and the breed list, written by the program's own table layer at build time.
set(velmora_templates ${CMAKE_BINARY_DIR}/install-data)
add_custom_command(OUTPUT ${velmora_templates}/written
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${velmora_templates}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:velmora-demo> ${velmora_templates} --templates > ${velmora_templates}.log
  COMMAND ${CMAKE_COMMAND} -E touch ${velmora_templates}/written
  DEPENDS velmora-demo
  COMMENT "Writing the installed templates")
add_custom_target(velmora_templates ALL DEPENDS ${velmora_templates}/written)

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${velmora_templates}/pgmdata ${velmora_templates}/agxdata DESTINATION ${VELMORA_SHARE_DIR})
# The whole folder: guide pages and their pictures come and go.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help DESTINATION ${VELMORA_SHARE_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/velmora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "Velmora maintainers <velmora@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Trial secretary's program for dog-agility trials")
set(CPACK_PACKAGE_DESCRIPTION
  "Velmora keeps a dog-agility trial from set-up to results: classes, entries, running order, catalogues, gate and scribe sheets, labels, results, placings, high-in-trial awards and the files that go back to AGX.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Libraries come from dpkg-shlibdeps; printed documents are laid out in Liberation's
# fonts and mail goes to the desktop mail program through xdg-email.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, xdg-utils")
include(CPack)
