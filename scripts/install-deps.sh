#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/install-deps.sh [run|test]   (test adds what the tests and CI need)
set -euo pipefail

# qt6-translations-l10n: Qt's own texts (standard buttons, file dialogs) in Japanese.
# rapidjson-dev: the streaming JSON reader of zqtrain-cli build (headers only).
packages=(g++ cmake make qt6-base-dev qt6-qpa-plugins fonts-ipafont-gothic qt6-translations-l10n
          rapidjson-dev)
if [ "${1:-run}" = test ]; then
    # The black-box tests on a real X server: Xvfb, XTest input (xdotool), xprop (x11-utils),
    # and the widgets read over AT-SPI (a D-Bus session, the accessibility bus, Python bindings);
    # a Japanese input method (ibus with Anthy) typing into the editor.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
               desktop-file-utils shared-mime-info appstream dpkg-dev file python3 acl attr
               xvfb xdotool x11-utils x11-xserver-utils xauth dbus at-spi2-core python3-gi
               gir1.2-atspi-2.0 ibus ibus-anthy)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
