# A Debian package of what `cmake --install` puts under the prefix. Build it in
# a release build configured with -DCMAKE_INSTALL_PREFIX=/usr (the program
# looks for its data under the prefix it was built for): `cpack -G DEB`.
set(CPACK_PACKAGE_NAME vesmira)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vesmira developers")
set(CPACK_PACKAGE_CONTACT "The Vesmira developers <${VESMIRA_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese individual income tax calculator (rules of 2008)")
set(CPACK_PACKAGE_DESCRIPTION
    "Nine calculators in one small window: wages and salaries with a statistics list for
spreadsheets, business income, contracted operation, labour and royalties, property
transfer, interest and incidental income, late-payment fees, demand-deposit interest
and a formula converter. The command-line tool vesmira-calc runs the same calculations.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VESMIRA_HOME_PAGE})
# The Qt libraries come from dpkg-shlibdeps; the CJK font, Qt's own Chinese
# texts, and the program that opens web and mail addresses are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
