#!/usr/bin/env bash
# Proves that the Debian package installs on a fresh Debian 12 system: makes a minimal bookworm
# root with debootstrap, installs the package there with `apt-get install ./file.deb` (which
# pulls Qt, the platform plugins and the recommended font from the archive), and runs both
# programs inside it: the command-line tool answers --version, and the editor comes up on the
# offscreen platform and is still running after 5 seconds.
#
# Needs root, debootstrap and the Debian archive. The root folder is kept, so a second run skips
# debootstrap; remove it when done.
# Usage: packaging/check-deb-in-fresh-root.sh path/to/zqtrain_*.deb [root-folder]
set -euo pipefail

deb=$(readlink -f "${1:?usage: $0 path/to/zqtrain_*.deb [root-folder]}")
root=${2:-/tmp/zq-fresh-bookworm}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ ! -x "$root/usr/bin/apt-get" ]; then
    echo "== debootstrap bookworm into $root"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
        { tail -20 "$root.debootstrap.log"; exit 1; }
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

echo "== packages before: $(in_root dpkg-query -W | wc -l)"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" \
    >"$root.install.log" 2>&1 || { tail -30 "$root.install.log"; exit 1; }
echo "== packages after: $(in_root dpkg-query -W | wc -l)"
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' zqtrain qt6-qpa-plugins fonts-ipafont-gothic

echo "== zqtrain-cli --version"
in_root zqtrain-cli --version

echo "== ZqTrain on the offscreen platform"
status=0
in_root mkdir -p -m 700 /tmp/zq-runtime
in_root env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/zq-runtime timeout 5 ZqTrain || status=$?
if [ "$status" -ne 124 ]; then
    echo "FAIL: the editor ended with status $status instead of running" >&2
    exit 1
fi
echo "ok: the package installs on a fresh Debian 12 root and both programs run"
