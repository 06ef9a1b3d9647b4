# Where an installation puts what it installs (GNUInstallDirs: bin/, share/, share/man/ under the
# prefix, /usr in the Debian package).
include(GNUInstallDirs)

# The editor's installed name: "editor" is the name of the system's default text editor
# (/usr/bin/editor), so the program of the build's "editor" target installs as level-editor.
set(EDITOR_INSTALLED_NAME level-editor)
# The installed data folder: the sounds (the atlas is compiled into the programs).
set(EDITOR_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${EDITOR_INSTALLED_NAME})
# The data folder as seen from the installed program's folder ("../share/level-editor"): the
# program finds its data from where it is, so an installation anywhere, an unpacked package
# included, finds its own and never the build folder's.
file(RELATIVE_PATH EDITOR_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/${EDITOR_INSTALLED_NAME})

# Installing and packaging take the programs as they are built: scripts/package builds first,
# then packs. Without this, the install target (and CPack, through it) would first walk the
# whole build with its tests again, which costs tens of seconds on a busy machine for nothing.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
