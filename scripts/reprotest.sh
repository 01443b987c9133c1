#!/usr/bin/env bash
# reprotest builds a source package a second time, in an environment varied as Debian's
# reproducibility testing varies it, and compares the .deb files with those of the first build,
# which the package check made with everything fixed where reprotest varies. diffoscope shows any
# difference. The second build:
#   - is built without its tests (DEB_BUILD_OPTIONS=nocheck), as Debian builds its second;
#   - from another folder, by another user and group (a build user known in this run's mount
#     namespace alone), under another host and domain name, HOME, PATH, language (Estonian, with
#     French for messages), time zone and umask, with the files of the source listed in another
#     order (disorderfs), the clock 398 days ahead (faketime), another kernel
#     personality, address randomisation on (the first build has it off), on one CPU (the first
#     uses all), and with bash as /bin/sh where the first had dash (or dash where it had another);
#   - and not with more CPUs than the first: reprotest only ever gives the second build more than
#     its own one-CPU first build, and the package check's first build already uses them all.
# What Debian's testing varies beyond this needs other machines: another CPU model, another real
# kernel, a build in another month on a clock that is not faked.
# Runs in a mount namespace of its own, where the build user, the other /bin/sh and disorderfs's
# mounts live and die with the run. As root.
# Usage: reprotest.sh DSC WORK DEB...: DEB are the first build's .deb files; WORK is emptied.
set -euo pipefail
[ "${1:-}" = --inside ] || exec unshare --mount --propagation private -- bash "$0" --inside "$@"
shift
dsc=$1 work=$2
shift 2
rm -rf "$work" && mkdir -p "$work/control/source-root"
cp -l "$@" "$work/control/source-root/" 2>/dev/null || cp "$@" "$work/control/source-root/"

user=tictactoe3d-builder
id=2222
while getent passwd "$id" >/dev/null || getent group "$id" >/dev/null; do id=$((id + 1)); done
cp /etc/passwd /etc/group "$work/"
echo "$user:x:$id:$id:second build:/nonexistent:/usr/sbin/nologin" >>"$work/passwd"
echo "$user:x:$id:" >>"$work/group"
mount --bind "$work/passwd" /etc/passwd
mount --bind "$work/group" /etc/group

# The build user mounts disorderfs: /dev/fuse open to every user, as Debian's own systems have it.
mknod -m 666 "$work/fuse" c 10 229
mount --bind "$work/fuse" /dev/fuse

sh=$(readlink -f /bin/sh)
other=$(readlink -f /bin/bash)
[ "$sh" != "$other" ] || other=$(readlink -f /bin/dash)
mount --bind "$other" "$sh"
echo "second build: /bin/sh is ${other##*/} (the first build's was ${sh##*/})"

# reprotest up to Debian 12's runs its build user, and the other host name's namespace, through
# "sudo -h localhost", which sudo takes for a remote host and refuses on some systems (Debian 13's
# reprotest no longer asks for it). There the build user cannot be varied, and the host name is
# varied in a user namespace instead.
users=(--vary="user_group.available+=$user:$user" --vary=domain_host.use_sudo=1)
said="second build: by the build user $user ($id:$id)"
if grep -q "'sudo', '-h', 'localhost'" /usr/lib/python3/dist-packages/reprotest/build.py && ! sudo -h localhost true 2>/dev/null; then
    users=(--vary=-user_group)
    said="second build: by the same user as the first: this reprotest ($(dpkg-query -W -f='${Version}' reprotest)) varies it through sudo -h, which this sudo ($(dpkg-query -W -f='${Version}' sudo)) refuses"
fi
echo "$said"
status=0
reprotest --verbosity 1 --min-cpus 1 --store-dir "$work/store" --control-build "$work/control" \
    --vary=-num_cpus --vary="environment.variables+=DEB_BUILD_OPTIONS=nocheck" --vary="time.faketimes+=+398days" "${users[@]}" \
    "$dsc" -- null >"$work.log" 2>&1 || status=$?
grep -E "^INFO:reprotest.build:[A-Z_]+ variation|^INFO:reprotest:build \"experiment" "$work.log" | sed 's/^INFO:reprotest[.a-z]*://' || true
if [ "$status" -ne 0 ]; then
    cat "$work"/store/*.diffoscope.out 2>/dev/null || tail -60 "$work.log"
    echo "reprotest: the second build differs or failed (status $status); its log: $work.log"
    exit 1
fi
echo "reprotest: the second build's .deb files are identical to the first's:"
sed 's/^/  /' "$work/store/SHA256SUMS"
