# What the Debian package installs, and the package itself (cpack -G DEB in a build folder;
# tools/package.sh does it all).

set(mirvak_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(mirvak_package_build ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS mirvak mirvak-cli RUNTIME DESTINATION bin)
# The shipped templates and sound, which an installed terminal copies into its data folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/mirvak)
install(FILES ${mirvak_packaging}/mirvak.desktop DESTINATION share/applications)
install(FILES ${mirvak_packaging}/mirvak.svg DESTINATION share/icons/hicolor/scalable/apps)
# Units belong in /lib/systemd/system on Debian 12.
install(FILES ${mirvak_packaging}/mirvak-kiosk.service ${mirvak_packaging}/mirvak-snapshot.service
              ${mirvak_packaging}/mirvak-snapshot.timer ${mirvak_packaging}/mirvak-export-plu.service
              ${mirvak_packaging}/mirvak-export-plu.timer
        DESTINATION /lib/systemd/system)

# Manual pages and the changelog carry the version, compressed as Debian wants them.
set(mirvak_compressed)
foreach(file mirvak.1 mirvak-cli.1 changelog)
  configure_file(${mirvak_packaging}/${file} ${mirvak_package_build}/${file} @ONLY)
  add_custom_command(OUTPUT ${mirvak_package_build}/${file}.gz
    COMMAND gzip -9nkf ${mirvak_package_build}/${file}
    DEPENDS ${mirvak_package_build}/${file} ${mirvak_packaging}/${file})
  list(APPEND mirvak_compressed ${mirvak_package_build}/${file}.gz)
endforeach()
add_custom_target(mirvak_package_files ALL DEPENDS ${mirvak_compressed})
install(FILES ${mirvak_package_build}/mirvak.1.gz ${mirvak_package_build}/mirvak-cli.1.gz DESTINATION share/man/man1)
install(FILES ${mirvak_packaging}/copyright DESTINATION share/doc/mirvak)
# A package without a Debian revision is native: its changelog is changelog.gz.
install(FILES ${mirvak_package_build}/changelog.gz DESTINATION share/doc/mirvak)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirvak)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "MIRVAK developers <dev@mirvak.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "price look-up terminal for retail stores")
# CPack puts the summary above this as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A customer or cashier scans a barcode, or types a stock code or
the start of a description, and the terminal shows the product's description,
unit and price in very large type, from the store's SQL Server accounting
database (ODBC, FreeTDS) or an embedded SQLite database. Includes mirvak-cli
(reports, scale file, price snapshot, site check) and a kiosk session under
cage.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries come from dpkg-shlibdeps; these are loaded at run time and no library
# names them: Qt's SQLite and ODBC plugins, the FreeTDS ODBC driver, Qt's Turkish texts, a font
# with every Turkish letter, the Turkish voice of the spoken prices, and adduser for the kiosk user.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6sql6-sqlite, libqt6sql6-odbc, tdsodbc, qt6-translations-l10n, fonts-dejavu-core, espeak-ng-data, adduser")
# The kiosk session: the compositor cage, which does not start without Xwayland, Qt's Wayland
# platform and Mesa's drivers for cage's renderer. apt installs what is recommended, so
# "apt install ./mirvak_*.deb" brings the whole session.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cage, xwayland, qt6-wayland, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${mirvak_packaging}/postinst ${mirvak_packaging}/prerm
  ${mirvak_packaging}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
