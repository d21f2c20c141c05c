# The Debian package that cpack builds from the installed files.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME obverso)
set(CPACK_PACKAGE_VENDOR "The Obverso developers")
set(CPACK_PACKAGE_CONTACT "${OBVERSO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "token-turning puzzle for one player")
# One paragraph per line; cpack folds nothing, so the lines stay below 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "A board of N x N two-sided tokens, N from 2 to 10. A click on a token turns
it over together with its neighbours above, below, left and right of it; the
goal is to show the white side of every token.

Play scrambled boards or boards that can be cleared in a chosen number of
moves, build a board of your own, and let the game find and play a solution
with the fewest moves.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY obverso)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OBVERSO_MAINTAINER}")
# The libraries come from dpkg-shlibdeps; the window's font, Wayland's Qt platform and Qt's own
# catalogues (its edit menus and key names in the player's language) are loaded at run time,
# where it cannot see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
