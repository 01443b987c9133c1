#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage from the working tree's
# files, and checks them as Debian checks its own: blhc on the build log (the release's hardening
# flags reached every compile and link), hardening-check on the program, lintian -I --pedantic on
# everything (not a single tag), a second build from another folder, time zone, umask and locale
# that must give the same .deb files byte for byte, and autopkgtest running debian/tests on the
# installed package in a disposable system of this release. Nothing is installed on this machine
# but the tools: with TTT_DISPOSABLE_SYSTEM=1 (the other release's run, whose system is itself
# thrown away) autopkgtest tests in the system it runs in, elsewhere in a testbed it unpacks.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$ROOT/scripts/testbed.sh"
install_build_deps
install_missing "${TEST_PACKAGES[@]}"

out=$ROOT/build-pkg
rm -rf "$out" && mkdir -p "$out/source"

# The files git tracks or would track, as they stand in the working tree: no build folders. On a
# release that builds it as a backport, with the backport's changelog entry.
(cd "$ROOT" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) | tar -C "$out/source" -xf -
if [ -n "$BACKPORT" ]; then
    upstream=$(cd "$out/source" && dpkg-parsechangelog -S Version)
    # A backport's version sorts before the release it rebuilds: -b says that is meant.
    (cd "$out/source" && DEBFULLNAME="tictactoe3d developers" DEBEMAIL=dev@tictactoe3d.invalid \
        dch -b --newversion "$upstream~${BACKPORT}+1" --distribution "$RELEASE-backports" --force-distribution \
        "Rebuild for Debian $(cat /etc/debian_version) ($RELEASE)." >"$out/dch.log" 2>&1) ||
        { cat "$out/dch.log"; echo "dch could not add the backport's changelog entry"; exit 1; }
fi
version=$(cd "$out/source" && dpkg-parsechangelog -S Version)

# Builds a copy of the source in FOLDER with the umask, time zone and locale given and any further
# dpkg-buildpackage options, its log beside FOLDER. A backport's .changes lists every entry since
# the release's (-v0).
build() {
    local folder=$1 umask=$2 tz=$3 locale=$4
    shift 4
    mkdir -p "$folder" && cp -a "$out/source/." "$folder"
    (cd "$folder" && umask "$umask" && TZ=$tz LC_ALL=$locale dpkg-buildpackage -us -uc ${BACKPORT:+-v0} "$@" >"$folder.log" 2>&1) ||
        { tail -50 "$folder.log"; echo "dpkg-buildpackage failed; its log: $folder.log"; exit 1; }
}

echo "== Source and binary packages: dpkg-buildpackage -us -uc"
build "$out/tictactoe3d-$version" 0022 UTC C.UTF-8
grep -E '^[0-9]+% tests passed' "$out/tictactoe3d-$version.log" || true
changes=$out/tictactoe3d_${version}_amd64.changes
debs=("$out/tictactoe3d_${version}_amd64.deb" "$out/tictactoe3d-dbgsym_${version}_amd64.deb")
for f in "$out/tictactoe3d_$version.dsc" "$changes" "${debs[@]}"; do
    [ -f "$f" ] || { echo "dpkg-buildpackage did not write $(basename "$f")"; exit 1; }
done
(cd "$out" && ls -l --time-style=+ tictactoe3d*_"$version"* | awk '{print "  " $5 "  " $6}')
echo "Depends: $(dpkg-deb -f "${debs[0]}" Depends)"
echo "Recommends: $(dpkg-deb -f "${debs[0]}" Recommends)"

echo "== Build flags: blhc --bindnow on the build log"
flags() { (cd "$out/tictactoe3d-$version" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
echo "the release's flags: CPPFLAGS $(flags CPPFLAGS); CXXFLAGS $(flags CXXFLAGS); LDFLAGS $(flags LDFLAGS)"
blhc --bindnow "$out/tictactoe3d-$version.log" || { echo "blhc: flags missing in the build log"; exit 1; }
echo "blhc: no flag missing from any compile or link"

echo "== hardening-check on the program"
mkdir "$out/unpacked" && dpkg-deb -x "${debs[0]}" "$out/unpacked"
report=$(hardening-check "$out/unpacked/usr/games/tictactoe3d" || true)
echo "$report"
for feature in "Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding"; do
    grep -q "^ $feature: yes" <<<"$report" || { echo "hardening-check: '$feature' is not yes"; exit 1; }
done

echo "== AppStream: the validator on the package's files, as lintian runs it"
# Any issue fails but the home page the game does not have, which the package's lintian override
# answers where the release's validator raises it.
cmake -DAPPSTREAMCLI="$(command -v appstreamcli)" -DTREE="$out/unpacked" -P "$ROOT/tests/metadata_validates.cmake"

echo "== lintian -I --pedantic on the source and binary packages"
# Run as root, lintian must be told that is intended.
tags=$(lintian -I --pedantic --allow-root "$changes" 2>&1) || true
if [ -n "$tags" ]; then
    echo "$tags"
    echo "lintian: the packages have tags"
    exit 1
fi
echo "lintian: no tag, not even information or pedantic ones ($(lintian --version))"

echo "== Reproducible: a second build from another folder, time zone, umask and locale"
again=$out/again/elsewhere/tictactoe3d-$version
build "$again" 0002 KIT-14 C -b
for deb in "${debs[@]}"; do
    second=$out/again/elsewhere/$(basename "$deb")
    if ! cmp "$deb" "$second"; then
        install_missing diffoscope-minimal
        diffoscope "$deb" "$second" || true
        echo "$(basename "$deb") differs between the two builds"
        exit 1
    fi
    echo "$(basename "$deb"): identical, $(stat -c %s "$deb") bytes, sha256 $(sha256sum "$deb" | cut -c1-16)"
done

echo "== autopkgtest: debian/tests on the installed package"
if [ "${TTT_DISPOSABLE_SYSTEM:-}" = 1 ]; then
    echo "in this system, which is thrown away after the run"
    testbed=(null)
else
    [ "$(id -u)" -eq 0 ] || { echo "the testbed is made as root: run through sudo" >&2; exit 1; }
    subordinate_ids
    tarball=$(release_tarball "$RELEASE")
    echo "in a disposable Debian $RELEASE testbed unpacked from $tarball"
    testbed=(unshare --release "$RELEASE" --tarball "$tarball")
fi
status=0
autopkgtest -U -o "$out/autopkgtest" "${debs[@]}" "$out/tictactoe3d_$version.dsc" -- "${testbed[@]}" \
    >"$out/autopkgtest.log" 2>&1 || status=$?
cat "$out/autopkgtest/summary" 2>/dev/null || tail -30 "$out/autopkgtest.log"
if [ "$status" -ne 0 ]; then
    echo "autopkgtest failed (status $status); its log: $out/autopkgtest.log"
    exit 1
fi
echo "autopkgtest: every test passed"
