# Sourced by setup.sh: what differs between the supported releases, Debian 12 (bookworm) and
# Debian 13 (trixie), and what the test command needs beyond the build dependencies, which
# debian/control names (where a package is named differently by the two releases, it says so).
RELEASE=$( (. /etc/os-release && echo "${VERSION_CODENAME:-}") 2>/dev/null || true)
OTHER_RELEASE=
case "$RELEASE" in
    bookworm) OTHER_RELEASE=trixie ;;
    trixie) OTHER_RELEASE=bookworm ;;
esac

# The package follows the current Debian policy, which Debian 12 does not know; Debian builds such a
# package for Debian 12 as a backport, with a changelog entry of its own.
BACKPORT=
[ "$RELEASE" = bookworm ] && BACKPORT=bpo12

# The desktops' platform themes the window tests run under, by the theme's name for Qt, and the
# package that brings each; Plasma's is for Qt 5 only in Debian 12.
declare -A THEME_PACKAGES=([gtk3]=qt6-gtk-platformtheme [qt6ct]=qt6ct [kde]=plasma-integration)
case "$RELEASE" in
    bookworm) THEMES=(gtk3 qt6ct) ;;
    *) THEMES=(gtk3 qt6ct kde) ;;
esac

# The test command's own needs: an X server and the themes for the window tests, valgrind, the
# release's clang and libFuzzer with its symbolizer, git (the package is built from the files it
# tracks), and Debian's tools that build, check and test the package: lintian, blhc, devscripts
# (hardening-check, dch), autopkgtest, piuparts, and reprotest with what its variations need
# (disorderfs, faketime, sudo, every locale) and diffoscope to show a difference. testbed.sh installs
# what makes its systems.
TEST_PACKAGES=(git xvfb valgrind clang libclang-rt-dev llvm lintian blhc devscripts autopkgtest piuparts
    reprotest disorderfs faketime sudo locales-all diffoscope-minimal)
for theme in "${THEMES[@]}"; do TEST_PACKAGES+=("${THEME_PACKAGES[$theme]}"); done
