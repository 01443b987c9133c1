#!/usr/bin/env bash
# Starts the window tests' Theme case in PROGRAM as a desktop starts a program, under THEME's real platform theme
# set to its dark style: gtk3 (GNOME: a dark GTK theme), kde (Plasma: the Breeze Dark colour
# scheme in its configuration) or qt6ct (one of its dark colour files), on an X server of its own.
# Exits 77 where the release has no such theme. Under AddressSanitizer, leaks are not looked for
# here: at exit the themes' and the X libraries' own allocations stand (D-Bus, GLib, Mesa, Qt's
# services); the window's own are checked in the offscreen window tests and under valgrind.
set -euo pipefail
program=$1 theme=$2
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/releases.sh"
[[ " ${THEMES[*]} " == *" $theme "* ]] || { echo "not run on ${RELEASE:-this system}: it has no Qt 6 theme $theme"; exit 77; }
home=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server"; rm -rf "$home"' EXIT
config=$home/.config
mkdir -p "$config" "$home/runtime" && chmod 700 "$home/runtime"
desktop=()
case "$theme" in
    gtk3)
        desktop=(XDG_CURRENT_DESKTOP=GNOME)
        mkdir -p "$config/gtk-3.0"
        printf '[Settings]\ngtk-theme-name=Adwaita-dark\ngtk-application-prefer-dark-theme=true\n' >"$config/gtk-3.0/settings.ini"
        ;;
    kde)
        desktop=(XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=6)
        # Plasma writes the chosen scheme into kdeglobals, as here.
        cp /usr/share/color-schemes/BreezeDark.colors "$config/kdeglobals"
        ;;
    qt6ct)
        mkdir -p "$config/qt6ct"
        printf '[Appearance]\ncustom_palette=true\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\n' >"$config/qt6ct/qt6ct.conf"
        ;;
    *) echo "unknown theme $theme" && exit 2 ;;
esac
# A theme that is missing or fails to load leaves the desktop's palette light: the test says so.

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$home/display" 2>/dev/null &
server=$!
for _ in $(seq 600); do [ -s "$home/display" ] || ! kill -0 "$server" 2>/dev/null && break; sleep 0.1; done
[ -s "$home/display" ] || { echo "Xvfb did not start"; exit 1; }
env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$home/runtime" LANG=C.UTF-8 \
    DISPLAY=":$(cat "$home/display")" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME="$theme" "${desktop[@]}" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} "$program" --gtest_filter='Theme.*'
