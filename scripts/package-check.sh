#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage from the working tree's
# files, and checks them as Debian checks its own:
#   - blhc on the build log (the release's hardening flags reached every compile and link),
#     hardening-check on the program, lintian -I --pedantic on everything (not a single tag);
#   - reprotest: a second build, without the tests, in an environment varied as Debian's
#     reproducibility testing varies it, must give the same .deb files byte for byte;
#   - autopkgtest: debian/tests on the installed packages, and again on a binNMU rebuild handed
#     alone, as Debian's CI hands it (there the -dbgsym package is not to be had);
#   - piuparts: the package installs, removes and purges cleanly.
# Every system they install into is a disposable one made from this release's tarball
# (testbed.sh), and every mount is made in a mount namespace of its own: nothing is installed or
# left mounted on this machine but the tools. As root.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$ROOT/scripts/testbed.sh"
[ "$(id -u)" -eq 0 ] || { echo "package-check.sh: the checks make namespaces and systems as root: run it through sudo" >&2; exit 1; }
install_build_deps
install_missing "${TEST_PACKAGES[@]}"

out=$ROOT/build-pkg
rm -rf "$out" && mkdir -p "$out/source"

# The files git tracks or would track, as they stand in the working tree: no build folders. On a
# release that builds it as a backport, with the backport's changelog entry.
(cd "$ROOT" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) | tar -C "$out/source" -xf -
export DEBFULLNAME="tictactoe3d developers" DEBEMAIL=dev@tictactoe3d.invalid
if [ -n "$BACKPORT" ]; then
    upstream=$(cd "$out/source" && dpkg-parsechangelog -S Version)
    # A backport's version sorts before the release it rebuilds: -b says that is meant.
    (cd "$out/source" && dch -b --newversion "$upstream~${BACKPORT}+1" --distribution "$RELEASE-backports" --force-distribution \
        "Rebuild for Debian $(cat /etc/debian_version) ($RELEASE)." >"$out/dch.log" 2>&1) ||
        { cat "$out/dch.log"; echo "dch could not add the backport's changelog entry"; exit 1; }
fi
version=$(cd "$out/source" && dpkg-parsechangelog -S Version)

# copy_source FOLDER: a copy of the source to build in. build FOLDER COMMAND...: runs the build
# command there, with umask 0022, its log beside FOLDER.
copy_source() { mkdir -p "$1" && cp -a "$out/source/." "$1"; }
build() {
    local folder=$1
    shift
    (cd "$folder" && umask 0022 && "$@" >"$folder.log" 2>&1) ||
        { tail -50 "$folder.log"; echo "dpkg-buildpackage failed; its log: $folder.log"; exit 1; }
}

echo "== Source and binary packages: dpkg-buildpackage -us -uc"
# The first of the two builds reprotest compares: fixed where reprotest varies the second, as
# reprotest fixes a first build of its own (time zone, language, no address randomisation). A
# backport's .changes lists every entry since the release's (-v0).
copy_source "$out/tictactoe3d-$version"
build "$out/tictactoe3d-$version" env -u LC_ALL TZ=GMT+12 LANG=C.UTF-8 LANGUAGE=en_US:en \
    setarch "$(uname -m)" -R dpkg-buildpackage -us -uc ${BACKPORT:+-v0}
grep -E '^[0-9]+% tests passed' "$out/tictactoe3d-$version.log" || true
changes=$out/tictactoe3d_${version}_amd64.changes
debs=("$out/tictactoe3d_${version}_amd64.deb" "$out/tictactoe3d-dbgsym_${version}_amd64.deb")
for f in "$out/tictactoe3d_$version.dsc" "$changes" "${debs[@]}"; do
    [ -f "$f" ] || { echo "dpkg-buildpackage did not write $(basename "$f")"; exit 1; }
done
(cd "$out" && ls -l --time-style=+ tictactoe3d*_"$version"* | awk '{print "  " $5 "  " $6}')
for field in Depends Recommends; do echo "$field: $(dpkg-deb -f "${debs[0]}" $field)"; done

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

echo "== AppStream: the validator on the package's files, pedantic, as lintian runs it"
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

echo "== Reproducible: reprotest, a second build from the source package, varied as Debian varies it"
bash "$ROOT/scripts/reprotest.sh" "$out/tictactoe3d_$version.dsc" "$out/reprotest" "${debs[@]}"

echo "== A binNMU: the same source rebuilt with the version the archive gives a rebuild"
binnmu=$out/binnmu/tictactoe3d-$version
copy_source "$binnmu"
(cd "$binnmu" && dch --preserve --bin-nmu "Rebuild to test the package under a binNMU's version." >/dev/null 2>&1) ||
    { echo "dch could not add the binNMU's changelog entry"; exit 1; }
nmu_version=$(cd "$binnmu" && dpkg-parsechangelog -S Version)
build "$binnmu" env DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -B -Pnocheck
nmu_deb=$out/binnmu/tictactoe3d_${nmu_version}_amd64.deb
[ -f "$nmu_deb" ] || { echo "the binNMU rebuild did not write $(basename "$nmu_deb")"; exit 1; }
echo "$(basename "$nmu_deb"), without its tests (they ran on the first build)"

echo "== autopkgtest: debian/tests on the installed package, in a disposable Debian $RELEASE testbed"
tarball=$(release_tarball "$RELEASE")
# autopkgtest TITLE EXPECTED PACKAGES...: runs the tests on the packages handed to it, the source
# package giving the tests; EXPECTED is each test's expected result.
run_autopkgtest() {
    local title=$1 expected=$2 status=0 dir=$out/autopkgtest-$1
    shift 2
    echo "-- $title: $(printf '%s ' "${@##*/}")"
    autopkgtest -U -o "$dir" "$@" "$out/tictactoe3d_$version.dsc" -- unshare --release "$RELEASE" --tarball "$tarball" \
        >"$dir.log" 2>&1 || status=$?
    cat "$dir/summary" 2>/dev/null || tail -30 "$dir.log"
    # Status 2: a test was skipped, as is expected where the -dbgsym package cannot be installed.
    if [ "$(sed -E 's/ +/ /g' "$dir/summary" 2>/dev/null | cut -d' ' -f1,2 | sort | tr '\n' ' ')" != "$expected" ] ||
        { [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; }; then
        echo "autopkgtest: expected '$expected' (status $status); its log: $dir.log"
        exit 1
    fi
}
run_autopkgtest packages "debug-symbols PASS desktop-identity PASS installed-files PASS whole-game PASS " "${debs[@]}"
run_autopkgtest binnmu "debug-symbols SKIP desktop-identity PASS installed-files PASS whole-game PASS " "$nmu_deb"
echo "autopkgtest: every test passed, and on the binNMU alone the backtrace check was skipped, its -dbgsym package not at hand"

echo "== piuparts: install, remove and purge in a fresh Debian $RELEASE system"
# piuparts unpacks a gzip tarball, and mounts in its system: in a mount namespace of its own.
mkdir -p "$out/piuparts"
zstd -dc "$tarball" | gzip -1 >"$out/piuparts/base.tgz"
mirrors=()
while read -r _ url suite components; do
    if [ "$suite" = "$RELEASE" ]; then mirrors+=(-m "$url $components"); else mirrors+=(--extra-repo "deb $url $suite $components"); fi
done < <(archive_sources "$RELEASE")
status=0
unshare --mount --propagation private -- piuparts -d "$RELEASE" -b "$out/piuparts/base.tgz" "${mirrors[@]}" \
    -t "$out/piuparts" -l "$out/piuparts.log" "${debs[0]}" >/dev/null 2>&1 || status=$?
if [ "$status" -ne 0 ] || ! grep -q "PASS: All tests" "$out/piuparts.log"; then
    tail -40 "$out/piuparts.log"
    echo "piuparts failed (status $status); its log: $out/piuparts.log"
    exit 1
fi
grep -E "PASS: " "$out/piuparts.log" | sed -E "s/^[0-9hms.]+ //"
rm -rf "$out/piuparts"
