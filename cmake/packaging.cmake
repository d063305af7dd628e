# A Debian package of what `cmake --install` puts under the prefix. Build it in
# a release build configured with -DCMAKE_INSTALL_PREFIX=/usr (the program
# looks for its data under the prefix it was built for): `cpack -G DEB`.
set(CPACK_PACKAGE_NAME vesmira)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vesmira developers")
set(CPACK_PACKAGE_CONTACT "The Vesmira developers <${VESMIRA_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese individual income tax calculator (rules of 2008)")
# Debian shows the description as it stands: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Nine calculators in one small window: wages and salaries with a
statistics list for spreadsheets, business income, contracted operation,
labour and royalties, property transfer, interest and incidental income,
late-payment fees, demand-deposit interest and a formula converter.
The command-line tool vesmira-calc runs the same calculations.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VESMIRA_HOME_PAGE})
# The Qt libraries come from dpkg-shlibdeps; the CJK font, Qt's own Chinese
# texts, and the program that opens web and mail addresses are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# What Debian asks of a package beside the programs: a machine-readable
# copyright that points to the GPL in /usr/share/common-licenses, the
# changelog and a manual page for each program, compressed with gzip -9n
# (no name or time stamp in the file).
find_program(GZIP gzip REQUIRED)
find_program(HELP2MAN help2man)
set(doc_dir ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${doc_dir}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/vesmira.1.in ${doc_dir}/vesmira.1 @ONLY)
set(man_pages ${doc_dir}/vesmira.1)
if(HELP2MAN)
    add_custom_command(OUTPUT ${doc_dir}/vesmira-calc.1
        COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${HELP2MAN} -DPROGRAM=$<TARGET_FILE:vesmira-calc>
                -DINCLUDE=${PROJECT_SOURCE_DIR}/docs/vesmira-calc.h2m -DOUTPUT=${doc_dir}/vesmira-calc.1
                -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
        DEPENDS vesmira-calc ${PROJECT_SOURCE_DIR}/docs/vesmira-calc.h2m ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
        VERBATIM)
    list(APPEND man_pages ${doc_dir}/vesmira-calc.1)
else()
    message(WARNING "help2man not found: the manual page of vesmira-calc is not built (apt-get install help2man)")
endif()
set(compressed)
foreach(file ${doc_dir}/changelog ${man_pages})
    add_custom_command(OUTPUT ${file}.gz COMMAND ${GZIP} -9nkf ${file} DEPENDS ${file} VERBATIM)
    list(APPEND compressed ${file}.gz)
endforeach()
add_custom_target(vesmira_docs ALL DEPENDS ${compressed})
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
list(TRANSFORM man_pages APPEND .gz)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
