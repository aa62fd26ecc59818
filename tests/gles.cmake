# The GLES2 renderer's pixel cases on Mesa's headless EGL (label gles);
# skipped where GLES2 or EGL cannot be found.
if(TARGET platform_gles AND TARGET platform_gles_egl)
  list(APPEND PLUMTODDLE_GL_TEST_DIRS gles)  # the GL driver is loaded: its leaks are not ours
  # The game's screens are compared with the desktop renderer's: the game,
  # the SDL backend and its decoders come in too.
  plumtoddle_test_dir(gles platform_sdl_gles platform_gles_egl game recording_host)
else()
  message(STATUS "tests/gles: no GLES2 / EGL to build against; the GLES2 renderer tests are skipped")
endif()
