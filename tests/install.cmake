# The installed layout, run from a moved copy, and the files a desktop reads
# (AppStream metainfo, desktop entry) checked by their own validators.
add_test(NAME install.MovedCopyFindsItsAssets
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/installed_layout_test.sh ${PROJECT_BINARY_DIR}
                 ${PROJECT_SOURCE_DIR} $<BOOL:${PLUMTODDLE_SANITIZE}>)
set_tests_properties(install.MovedCopyFindsItsAssets PROPERTIES LABELS install ${PLUMTODDLE_GL_TEST_ENV})
add_test(NAME install.MetainfoValidates
         COMMAND appstreamcli validate --no-net --strict
                 ${PROJECT_SOURCE_DIR}/app/desktop/org.plumtoddle.Plumtoddle.metainfo.xml)
add_test(NAME install.DesktopEntryValidates
         COMMAND desktop-file-validate ${PROJECT_SOURCE_DIR}/app/desktop/plumtoddle.desktop)
set_tests_properties(install.MetainfoValidates install.DesktopEntryValidates PROPERTIES LABELS install)
