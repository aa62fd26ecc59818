# The installed layout, run from a moved copy, and the files a desktop reads
# (AppStream metainfo, desktop entry) checked by their own validators.
add_test(NAME install.MovedCopyFindsItsAssets
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/installed_layout_test.sh ${PROJECT_BINARY_DIR}
                 ${PROJECT_SOURCE_DIR} $<BOOL:${PLUMTODDLE_SANITIZE}>)
set_tests_properties(install.MovedCopyFindsItsAssets PROPERTIES LABELS install ${PLUMTODDLE_GL_TEST_ENV})
# The desktop package: validated, translated, its manual page shown, and
# installed then uninstalled leaving nothing. Both install into the build's
# manifest, so they never run at the same time.
add_test(NAME install.DesktopPackage COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/package_test.sh ${PROJECT_BINARY_DIR})
set_tests_properties(install.DesktopPackage PROPERTIES LABELS install)
set_tests_properties(install.MovedCopyFindsItsAssets install.DesktopPackage PROPERTIES RESOURCE_LOCK install_manifest)
