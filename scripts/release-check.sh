#!/usr/bin/env bash
# Runs the test command (scripts/test.sh) in a fresh system of another Debian release: a minimal
# system made with debootstrap from Debian's archive, a fresh clone of this repository's committed
# state inside it, run through chroot. As root.
# Usage: bash scripts/release-check.sh [RELEASE]
#   RELEASE: bookworm (Debian 12) or trixie (Debian 13); by default the one this machine is not.
# The new system is kept as a pristine archive in $TTT_RELEASE_CACHE (default
# /var/cache/tictactoe3d-check) and every run starts from it unchanged; the packages the run
# downloads are kept there too, so that the next run need not fetch them again.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

release=${1:-}
if [ -z "$release" ]; then
    case "$RELEASE" in
        bookworm) release=trixie ;;
        trixie) release=bookworm ;;
        *) echo "release-check.sh: this is not Debian 12 or 13; name the release to check" >&2 && exit 2 ;;
    esac
fi
[ "$(id -u)" -eq 0 ] || { echo "release-check.sh: debootstrap, mount and chroot need root" >&2; exit 1; }
install_missing debootstrap

cache=${TTT_RELEASE_CACHE:-/var/cache/tictactoe3d-check}
pristine=$cache/$release.tar
mkdir -p "$cache/$release-debs"

# The machine's own Debian archive, where its package sources name one; otherwise debootstrap's.
mirror=$(apt-get indextargets --format '$(REPO_URI) $(LABEL)' 2>/dev/null | awk '$2 == "Debian" {print $1; exit}')

# A week old at most, so that the new system is close to what a person installs today.
if [ -z "$(find "$pristine" -mtime -7 2>/dev/null)" ]; then
    echo "Making a fresh Debian $release system${mirror:+ from $mirror}"
    fresh=$(mktemp -d /var/tmp/tictactoe3d-debootstrap.XXXXXX)
    debootstrap --variant=minbase --include=git,ca-certificates "$release" "$fresh/root" $mirror >"$fresh.log" 2>&1 ||
        { tail -20 "$fresh.log"; echo "debootstrap could not make a $release system" >&2; exit 1; }
    tar -C "$fresh/root" -cf "$pristine.new" . && mv "$pristine.new" "$pristine"
    rm -rf "$fresh" "$fresh.log"
fi

work=$(mktemp -d /var/tmp/tictactoe3d-$release.XXXXXX)
system=$work/root
# Whatever happens: stop what still runs in the system, unmount it, and only then delete it.
cleanup() {
    set +e
    local p m
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$system" ] && kill -9 "${p#/proc/}" 2>/dev/null
    done
    for m in proc sys dev var/cache/apt/archives; do
        mountpoint -q "$system/$m" && { umount -R "$system/$m" 2>/dev/null || umount -R -l "$system/$m"; }
    done
    if findmnt -rn -o TARGET | grep -q "^$system"; then
        echo "release-check.sh: $system is still mounted; left in place" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir "$system"
tar -C "$system" -xf "$pristine"
cp /etc/resolv.conf "$system/etc/resolv.conf"
git clone -q "$ROOT" "$system/root/tictactoe3d"
mount -t proc proc "$system/proc"
mount --rbind /sys "$system/sys" && mount --make-rslave "$system/sys"
mount --rbind /dev "$system/dev" && mount --make-rslave "$system/dev"
mount --bind "$cache/$release-debs" "$system/var/cache/apt/archives"

echo "Debian $(cat "$system/etc/debian_version") ($release) in $system: bash scripts/test.sh"
chroot "$system" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb ${CI:+CI=$CI} \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c 'cd /root/tictactoe3d && bash scripts/test.sh'
