# Sourced by package-check.sh and release-check.sh: a minimal system of a Debian release (its
# essential and required packages, as debootstrap's minbase and Debian's container images have), made by
# mmdebstrap in namespaces of its own, kept as a tarball in $TTT_RELEASE_CACHE (default
# /var/cache/tictactoe3d-check) and remade once it is a week old, so that it stays close to what a
# person installs today. As root.

# The machine's own Debian archive and its security archive, as its package sources name them.
archive_sources() {
    local release=$1 targets
    targets=$(apt-get indextargets --format '$(LABEL) $(REPO_URI)' 2>/dev/null | sort -u)
    awk -v r="$release" '$1 == "Debian" {print "deb " $2 " " r " main"; print "deb " $2 " " r "-updates main"}' <<<"$targets"
    awk -v r="$release" '$1 == "Debian-Security" {print "deb " $2 " " r "-security main"}' <<<"$targets"
}

# Prints the path of RELEASE's tarball, made first if there is none or it is a week old. Runs that
# need it at the same time wait for one make; a make that fails or is stopped leaves the kept
# tarball as it was and nothing else behind.
release_tarball() {
    local release=$1 cache=${TTT_RELEASE_CACHE:-/var/cache/tictactoe3d-check}
    local tarball=$cache/$release-minbase.tar.zst
    install_missing mmdebstrap uidmap zstd >&2
    subordinate_ids >&2
    mkdir -p "$cache"
    (
        flock 9
        # Earlier versions kept a system without the required packages under the release's bare name.
        rm -f "$cache/$release.tar.zst"
        [ -n "$(find "$tarball" -mtime -7 2>/dev/null)" ] && exit 0
        trap 'rm -rf "$cache/$release.new"' EXIT
        trap 'exit 143' TERM
        trap 'exit 130' INT
        local sources
        mapfile -t sources < <(archive_sources "$release")
        ((${#sources[@]})) || { echo "this machine's package sources name no Debian archive" >&2; exit 1; }
        # Under the lock, whatever an earlier make left is stale.
        rm -rf "$cache/$release.new" && mkdir -p "$cache/$release.new/tmp"
        echo "Making a fresh Debian $release system with mmdebstrap from ${sources[0]#deb }" >&2
        if ! TMPDIR=$cache/$release.new/tmp mmdebstrap --mode=unshare --variant=minbase "$release" \
            "$cache/$release.new/system.tar.zst" "${sources[@]}" </dev/null >"$cache/$release.new/log" 2>&1; then
            tail -20 "$cache/$release.new/log" >&2
            echo "mmdebstrap could not make a $release system; the kept one, if any, is unchanged" >&2
            exit 1
        fi
        mv -f "$cache/$release.new/system.tar.zst" "$tarball"
    ) 9>"$cache/$release.lock" || return 1
    echo "$tarball"
}

# mmdebstrap and autopkgtest make their systems in a user namespace, which maps root to a range of
# subordinate ids.
subordinate_ids() {
    local f
    for f in /etc/subuid /etc/subgid; do
        grep -q '^root:' "$f" 2>/dev/null || { echo "root:1000000:65536" >>"$f" && echo "$f: root may now map ids 1000000-1065535"; }
    done
}
