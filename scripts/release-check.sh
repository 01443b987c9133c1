#!/usr/bin/env bash
# Runs the test command (scripts/test.sh) in a fresh system of a supported Debian release, as on a
# fresh machine of that release: a minimal system unpacked from the tarball testbed.sh keeps, a fresh
# clone of this repository's committed state inside it, made the root of a mount and PID namespace
# of its own. Like a machine's root, and unlike a chroot, that root may make user namespaces, which
# mmdebstrap, autopkgtest's testbed and reprotest need inside. The host never sees the run's mounts,
# and however the run ends (success, failure, Ctrl-C, TERM, or KILL of the script's process group)
# the kernel ends every process of it and drops its mounts, so that the run's folder is plain files,
# which the script deletes; a folder left by a run that was killed is deleted by the next. Runs at
# once share only the kept system and packages, which they read, and to which a run adds whole
# files. As root.
# Usage: bash scripts/release-check.sh [RELEASE]
#   RELEASE: bookworm (Debian 12) or trixie (Debian 13); by default the one this machine is not.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$ROOT/scripts/testbed.sh"

release=${1:-$OTHER_RELEASE}
case "$release" in
    bookworm | trixie) ;;
    "") echo "release-check.sh: this is not Debian 12 or 13; name the release to check" >&2 && exit 2 ;;
    *) echo "release-check.sh: '$release' is not a supported release: bookworm or trixie" >&2 && exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "release-check.sh: the system is unpacked, mounted and entered as root: run it through sudo" >&2; exit 1; }
install_missing git
tarball=$(release_tarball "$release")
debs=${TTT_RELEASE_CACHE:-/var/cache/tictactoe3d-check}/$release-debs
mkdir -p "$debs"

# Folders of earlier runs that no run holds any more: one that was killed leaves its own. Nothing
# can be mounted in them from here, but a folder with anything mounted under it is left alone.
for old in /var/tmp/tictactoe3d-run-*; do
    [ -d "$old" ] && [ -n "$(find "$old" -maxdepth 0 -mmin +1)" ] || continue
    flock -n "$old/lock" true 2>/dev/null || continue
    if findmnt -rn -o TARGET | grep -q "^$(realpath "$old")\(/\|$\)"; then
        echo "release-check.sh: $old has mounts under it; left alone" >&2
    else
        rm -rf "$old"
    fi
done

work=$(mktemp -d "/var/tmp/tictactoe3d-run-$release.XXXXXX")
exec 9>"$work/lock"
flock 9
system=$work/system
# The packages this run downloads join the kept ones for the next runs; each file is renamed into
# place whole, so that runs at once never see half of one.
keep_debs() {
    local f
    for f in "$system"/var/cache/apt/archives/*.deb; do
        [ -f "$f" ] && [ ! -e "$debs/${f##*/}" ] || continue
        cp -l "$f" "$debs/.${f##*/}.$$" 2>/dev/null || cp "$f" "$debs/.${f##*/}.$$"
        mv -f "$debs/.${f##*/}.$$" "$debs/${f##*/}"
    done
}
trap 'keep_debs 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir "$system"
tar -C "$system" --exclude=./dev -xf "$tarball"
mkdir -p "$system/dev"
cp -L /etc/resolv.conf "$system/etc/resolv.conf"
# The checkout may belong to another user (sudo): git trusts it for this clone alone. The clone's
# reading side takes that from a global configuration only, not from -c.
for trusted in "$ROOT" "$ROOT/.git" "$(realpath "$ROOT")" "$(realpath "$ROOT/.git")"; do
    git config --file "$work/gitconfig" --add safe.directory "$trusted"
done
GIT_CONFIG_GLOBAL=$work/gitconfig git clone -q "$ROOT" "$system/root/tictactoe3d"
find "$debs" -maxdepth 1 -name '*.deb' -exec cp -l -t "$system/var/cache/apt/archives" {} + 2>/dev/null ||
    find "$debs" -maxdepth 1 -name '*.deb' -exec cp -t "$system/var/cache/apt/archives" {} +

echo "Debian $(cat "$system/etc/debian_version") ($release) in $system: bash scripts/test.sh"
# The first process of the new PID namespace makes the system the namespace's root (pivot_root, then
# the host's root detached) and waits for the test command; when it ends, for whatever reason, the
# kernel kills everything else in the namespace. It ends on TERM or INT (a namespace's first process
# gets only the signals it handles), and unshare kills it when unshare itself is killed: so does this
# script when it is stopped alone.
unshare --mount --propagation private --pid --fork --kill-child=SIGKILL -- bash -c '
    set -e
    trap "exit 143" TERM
    trap "exit 130" INT
    system=$1
    shift
    mount --bind "$system" "$system"
    mount -t proc proc "$system/proc"
    mount --rbind /sys "$system/sys"
    mount --rbind /dev "$system/dev"
    mkdir "$system/.host"
    cd "$system"
    pivot_root . .host
    umount -l /.host
    rmdir /.host
    cd /
    "$@" &
    wait $!' - "$system" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    ${CI:+CI=$CI} ${FUZZ_SECONDS:+FUZZ_SECONDS=$FUZZ_SECONDS} PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c 'cd /root/tictactoe3d && bash scripts/test.sh' &
namespace=$!
trap 'kill -KILL "$namespace" 2>/dev/null; wait "$namespace" 2>/dev/null || true; exit 130' INT
trap 'kill -KILL "$namespace" 2>/dev/null; wait "$namespace" 2>/dev/null || true; exit 143' TERM
wait "$namespace"
