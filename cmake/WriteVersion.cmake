# Writes platform/Version.h with the project's version and the commit of the source tree; the file
# is only touched when the text changes, so a build after a new commit recompiles one file.
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=10 HEAD
                OUTPUT_VARIABLE NOVARTA_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR NOVARTA_COMMIT STREQUAL "")
  set(NOVARTA_COMMIT "unknown")
endif()
configure_file("${SOURCE_DIR}/platform/Version.h.in" "${OUT}" @ONLY)
