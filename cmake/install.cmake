# cmake --install: the programs, the data folder, the man pages and the completion. The
# programs that read their data from the current folder (dalvimo, dalvishow) live in libexec and
# are started by launchers that change to the data folder first; dalvi and dalviexport find the
# data folder themselves (platform/data_dir.h). Every path is relative, so --prefix may move the
# whole tree.
include(GNUInstallDirs)
set(DALVI_DATA_DEST ${CMAKE_INSTALL_DATADIR}/dalvimo)
set(DALVI_LIBEXEC_DEST ${CMAKE_INSTALL_LIBEXECDIR}/dalvimo)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/data_dir.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  DALVI_INSTALL_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/dalvimo")

file(RELATIVE_PATH BIN_TO_DATA /${CMAKE_INSTALL_BINDIR} /${DALVI_DATA_DEST})
file(RELATIVE_PATH BIN_TO_LIBEXEC /${CMAKE_INSTALL_BINDIR} /${DALVI_LIBEXEC_DEST})
file(RELATIVE_PATH DATA_TO_LIBEXEC /${DALVI_DATA_DEST} /${DALVI_LIBEXEC_DEST})
foreach(PROGRAM dalvimo dalvishow)
  configure_file(${CMAKE_SOURCE_DIR}/scripts/install/launcher.in
    ${CMAKE_BINARY_DIR}/install/${PROGRAM} @ONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/scripts/install/dalvimo.exe.in
  ${CMAKE_BINARY_DIR}/install/dalvimo.exe @ONLY)

install(TARGETS dalvi dalviexport RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS dalvimo dalvishow RUNTIME DESTINATION ${DALVI_LIBEXEC_DEST})
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/dalvimo ${CMAKE_BINARY_DIR}/install/dalvishow
  DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/dalvimo.exe DESTINATION ${DALVI_DATA_DEST})
install(DIRECTORY ${RUN_DIR}/ DESTINATION ${DALVI_DATA_DEST}
  FILES_MATCHING PATTERN "*.dta" PATTERN "*.idx" PATTERN "verbs2.scr" PATTERN "verbs2.cfg")
file(GLOB MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1)
install(FILES ${MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/scripts/completion/dalvi
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
