#!/usr/bin/env bash
# Builds the Debian package, checks its files and dependencies, runs the distribution's package
# checker (lintian: no error, no warning), installs it with apt-get, starts the installed program the
# way its desktop entry and each of its level actions do, reads its window's X11 class off an X
# server and its application id off a Wayland compositor, and leaves the machine as it found it: a
# tictactoe3d package installed before the check is put back as it was, otherwise the test build is
# removed.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing dpkg-dev dpkg-repack lintian xvfb x11-utils weston qt6-wayland

dir="$ROOT/build-pkg"
# -O2: at -O3 GCC 12 warns falsely inside std::string (-Wrestrict); the binary is stripped either way.
build_tree "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DTTT_BUILD_TESTS=OFF
rm -f "$dir"/tictactoe3d_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/tictactoe3d_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
echo "$files" | grep -v '/$'
data=./usr/share/tictactoe3d
for f in ./usr/games/tictactoe3d $data/kubix.dat $data/easy/kubix.dat $data/medium/kubix.dat \
    ./usr/share/applications/org.tictactoe3d.game.desktop ./usr/share/icons/hicolor/scalable/apps/org.tictactoe3d.game.svg \
    ./usr/share/metainfo/org.tictactoe3d.game.metainfo.xml ./usr/share/man/man6/tictactoe3d.6.gz \
    ./usr/share/doc/tictactoe3d/copyright ./usr/share/doc/tictactoe3d/changelog.gz; do
    echo "$files" | grep -qx "$f" || { echo "missing from the package: $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
svg=$(dpkg-query -S '*/qt6/plugins/imageformats/libqsvg.so' | sed 's/[:,].*//;q')
for d in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation "$svg"; do
    [[ "$depends" == *"$d"* ]] || { echo "the package does not depend on $d"; exit 1; }
done
[[ "$(dpkg-deb -f "$deb" Recommends)" == *qt6-wayland* ]] || { echo "the package does not recommend qt6-wayland"; exit 1; }

echo "== lintian"
# Any error or warning fails the check; run as root, lintian needs to be told that is intended.
lintian --allow-root --fail-on error,warning "$deb"
echo "lintian: no error, no warning"

export DEBIAN_FRONTEND=noninteractive
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# A copy installed before the check is kept as it stands, to be put back afterwards.
saved=$(mktemp -d) manual=
if dpkg-query -W -f='${Status}' tictactoe3d 2>/dev/null | grep -q "install ok installed"; then
    (cd "$saved" && "${sudo[@]}" dpkg-repack tictactoe3d >/dev/null)
    manual=$(apt-mark showmanual tictactoe3d)
    echo "tictactoe3d $(dpkg-query -W -f='${Version}' tictactoe3d) is installed here: it is put back after the check"
fi
restore() {
    kill "${servers[@]}" 2>/dev/null || true
    rm -rf "${runtime:-}"
    if ls "$saved"/tictactoe3d_*.deb >/dev/null 2>&1; then
        "${sudo[@]}" dpkg -i "$saved"/tictactoe3d_*.deb >/dev/null
        [ -n "$manual" ] || "${sudo[@]}" apt-mark auto tictactoe3d >/dev/null
    else
        "${sudo[@]}" apt-get remove -y -qq tictactoe3d >/dev/null
    fi
    rm -rf "$saved"
}
servers=()
trap restore EXIT
"${sudo[@]}" apt-get install -y -qq --allow-downgrades "$deb" >/dev/null
desktop=/usr/share/applications/org.tictactoe3d.game.desktop

# Starts a command line from the desktop entry in `folder` (empty: the command sets its own), and
# checks that the program is still running after a few seconds, with nothing on standard error and
# its working folder `expected`: it loaded that folder's kubix.dat and opened its window.
start() {
    local name=$1 folder=$2 expected=$3 line=$4 pid cwd
    (cd "${folder:-/}" && QT_QPA_PLATFORM=offscreen exec $line 2>"$dir/run.err") &
    pid=$!
    sleep 2
    cwd=$(readlink "/proc/$pid/cwd" || true)
    if ! kill "$pid" 2>/dev/null; then
        echo "$name: the program ended by itself"
        grep -v XDG_RUNTIME_DIR "$dir/run.err"
        exit 1
    fi
    wait "$pid" 2>/dev/null || true
    if grep -q "cannot start" "$dir/run.err" || [ "$cwd" != "$expected" ]; then
        echo "$name: did not reach its start-up state in $expected (working folder: $cwd)"
        exit 1
    fi
    echo "$name: '$line' started in $cwd and kept running until stopped"
}
exec_line=$(sed -n '0,/^Exec=/s/^Exec=//p' "$desktop")
path_line=$(sed -n 's/^Path=//p' "$desktop")
start "desktop entry" "$path_line" "$path_line" "$exec_line"
for level in easy medium hard; do
    line=$(sed -n "/^\[Desktop Action $level\]/,/^\[/s/^Exec=//p" "$desktop")
    expected=$path_line/$level
    [ "$level" = hard ] && expected=$path_line
    [ -n "$line" ] || { echo "the desktop entry has no action for $level"; exit 1; }
    start "action $level" "" "$expected" "$line"
done

# The desktop shows a window under its entry's name and icon only if it can match the two: on X11
# by the window class the entry names, on Wayland by the application id, which must be the entry's.
# Starts the program from the entry with the environment given, waits until the command `probe`
# prints something (at most 10 s; left in $seen), checks that the program still runs a second
# later, and stops it.
window() {
    local name=$1 probe=$2 pid
    shift 2
    rm -f "$dir/$name.err" && : >"$dir/$name.err" # the probe reads this run's log, from the start
    (cd "$path_line" && exec env "$@" $exec_line 2>>"$dir/$name.err") &
    pid=$!
    for _ in $(seq 50); do
        seen=$("$probe" 2>/dev/null || true)
        [ -n "$seen" ] && break
        sleep 0.2
    done
    sleep 1
    kill "$pid" 2>/dev/null || { echo "$name: the program ended by itself"; cat "$dir/$name.err"; exit 1; }
    wait "$pid" 2>/dev/null || true
}
x11_class() {
    local wid
    wid=$(xwininfo -root -tree | awk '/"Form1"/ {print $1; exit}')
    [ -z "$wid" ] || xprop -id "$wid" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p'
}
wayland_app_id() { sed -n 's/.*set_app_id("\(.*\)").*/\1/p' "$dir/wayland.err" | head -1; }
app_id=$(basename "$desktop" .desktop)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")

Xvfb -displayfd 3 -nolisten tcp 3>"$dir/display" 2>/dev/null &
servers+=($!)
for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$dir/display")
window x11 x11_class QT_QPA_PLATFORM=xcb # the test command runs everything else offscreen
[ -n "$wm_class" ] && [ "$seen" = "$wm_class" ] ||
    { echo "X11: the window's class is '$seen', the desktop entry names '$wm_class'"; exit 1; }
echo "X11: the installed program's window has the class '$seen', as its desktop entry names"

runtime=$(mktemp -d)
chmod 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=check --idle-time=0 >"$dir/weston.log" 2>&1 &
servers+=($!)
for _ in $(seq 50); do [ -S "$runtime/check" ] && break; sleep 0.1; done
window wayland wayland_app_id XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=check QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1
[ "$seen" = "$app_id" ] || { echo "Wayland: the window's application id is '$seen', the entry's id '$app_id'"; exit 1; }
grep -Eq 'wl_surface[@#][0-9]+\.attach' "$dir/wayland.err" || { echo "Wayland: the window drew nothing"; exit 1; }
echo "Wayland: the installed program runs and draws under a headless compositor, application id '$seen', its entry's id"
