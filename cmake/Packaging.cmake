# What an installation holds, for scripts/install.sh (the "program" component: the program
# folder alone, installed under any prefix) and the Debian package that CPack makes of
# everything (scripts/package.sh): the program folder under /opt/ovantis, and the desktop
# entry, MIME package, icons, AppStream description, launcher setting and command links
# that the system finds it by.

set(OVANTIS_PACKAGE_FOLDER /opt/ovantis)

# --- The program folder --------------------------------------------------------------------
foreach(program ovplayer discmaker converter tutorial)
  if(TARGET ${program})
    install(PROGRAMS $<TARGET_FILE:${program}> DESTINATION . COMPONENT program)
    list(APPEND OVANTIS_COMMANDS ${program})
  endif()
endforeach()
install(FILES $<TARGET_FILE:TrackSlider> $<TARGET_FILE:traynote> $<TARGET_FILE:ovmedia> DESTINATION . COMPONENT program)
# Takes back what the player wrote for a user, run by the uninstall and the package's removal.
install(PROGRAMS $<TARGET_FILE:forget_desktop> DESTINATION . COMPONENT program)
install(PROGRAMS $<TARGET_FILE:run> DESTINATION autorun COMPONENT program)
# The data files as the repository holds them, not as runs of the build changed them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/dist/ DESTINATION . COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/data/ovplayer.ini DESTINATION . COMPONENT program)
install(DIRECTORY ${OVANTIS_DIST}/icons DESTINATION . COMPONENT program)
# The types' current icons start as their defaults.
install(CODE [[
  file(GLOB defaults "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/icons/*.ico")
  foreach(icon IN LISTS defaults)
    get_filename_component(name "${icon}" NAME)
    file(COPY_FILE "${icon}" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${name}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/${name}")
  endforeach()
]] COMPONENT program)
# Stripped when asked (the package is): the programs are copied as built, with their
# search path for the control libraries beside them.
install(CODE "set(OVANTIS_STRIP \"${CMAKE_STRIP}\")" COMPONENT program)
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP AND OVANTIS_STRIP)
    file(GLOB_RECURSE binaries LIST_DIRECTORIES false "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*")
    foreach(binary IN LISTS binaries)
      file(READ "${binary}" magic LIMIT 4 HEX)
      if(magic STREQUAL "7f454c46")
        execute_process(COMMAND "${OVANTIS_STRIP}" --strip-unneeded "${binary}")
      endif()
    endforeach()
  endif()
]] COMPONENT program)
# The installer package's place; the package does not hold itself (see scripts/package.sh).
install(DIRECTORY DESTINATION setup COMPONENT program)

# --- What the system finds the package's program folder by -----------------------------------
set(system_files ${CMAKE_BINARY_DIR}/package-files)
add_custom_target(package_files ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${system_files}/bin
  COMMAND desktop_entry ${PROJECT_SOURCE_DIR}/data/dist/xdg/org.ovantis.ovplayer.desktop.in
          ${OVANTIS_PACKAGE_FOLDER}/ovplayer ${PROJECT_SOURCE_DIR}/data/ovplayer.ini
          ${system_files}/org.ovantis.ovplayer.desktop
  COMMENT "Writing the package's desktop entry"
  VERBATIM)
file(WRITE ${system_files}/ovplayer.conf "[path]\napp=${OVANTIS_PACKAGE_FOLDER}/ovplayer\n")
foreach(program IN LISTS OVANTIS_COMMANDS)
  add_custom_command(TARGET package_files POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${OVANTIS_PACKAGE_FOLDER}/${program} ${system_files}/bin/${program}
    VERBATIM)
  install(FILES ${system_files}/bin/${program} DESTINATION /usr/bin COMPONENT system)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/data/package/org.ovantis.ovplayer.metainfo.xml
               ${system_files}/org.ovantis.ovplayer.metainfo.xml @ONLY)
install(FILES ${system_files}/org.ovantis.ovplayer.desktop DESTINATION /usr/share/applications COMPONENT system)
install(FILES ${PROJECT_SOURCE_DIR}/data/dist/xdg/ovantis.xml DESTINATION /usr/share/mime/packages COMPONENT system)
install(FILES ${system_files}/org.ovantis.ovplayer.metainfo.xml DESTINATION /usr/share/metainfo COMPONENT system)
install(DIRECTORY ${OVANTIS_DIST}/icons/hicolor DESTINATION /usr/share/icons COMPONENT system)
install(FILES ${system_files}/ovplayer.conf DESTINATION /etc/xdg/ovplayer COMPONENT system)

# --- The Debian package ------------------------------------------------------------------------
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_architecture
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT deb_architecture)
  set(deb_architecture amd64)
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ovantis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ovantis")
set(CPACK_PACKAGE_CONTACT "Ovantis developers <dev@ovantis.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Player of clips, packets and groups, with a disc builder and converter")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ovantis plays sound and video clips organised in packets and groups.
The suite also holds packet and group editors, a disc builder that lays out a data
disc with the player's launcher, and a converter between packets and m3u playlists
or CUE sheets.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${OVANTIS_PACKAGE_FOLDER})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_architecture})
set(CPACK_DEBIAN_FILE_NAME "ovantis_${PROJECT_VERSION}_${deb_architecture}.deb")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://ovantis.org")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), \
libqt6dbus6 (>= 6.4), libx11-6, libxtst6, libuchardet0, fonts-dejavu-core, \
libgstreamer1.0-0, libgstreamer-plugins-base1.0-0, gstreamer1.0-plugins-base, \
gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-libav, gstreamer1.0-x, \
timgm6mb-soundfont, shared-mime-info, hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, xdg-utils")
# Files under /etc are the administrator's to change: kept on removal, dropped on purge.
file(WRITE ${system_files}/conffiles "/etc/xdg/ovplayer/ovplayer.conf\n")
file(COPY ${PROJECT_SOURCE_DIR}/data/package/prerm DESTINATION ${system_files}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${system_files}/conffiles ${system_files}/prerm)
include(CPack)
