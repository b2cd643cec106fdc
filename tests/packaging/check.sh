#!/usr/bin/env bash
# One packaging check per call: check.sh NAME. The environment comes from CMakeLists.txt here.
set -euo pipefail

stage="${ZQ_WORK:-}/stage"
debdir="${ZQ_WORK:-}/deb"
unpacked="${ZQ_WORK:-}/deb-root"
icon_sizes=(16 32 48 64 128 256)

fail() { echo "FAIL: $*" >&2; exit 1; }

expected_files() {
    echo "usr/bin/ZqTrain"
    echo "usr/bin/zqtrain-cli"
    echo "usr/share/applications/$ZQ_APP_ID.desktop"
    echo "usr/share/metainfo/$ZQ_APP_ID.metainfo.xml"
    echo "usr/share/mime/packages/$ZQ_APP_ID.xml"
    for s in "${icon_sizes[@]}"; do echo "usr/share/icons/hicolor/${s}x${s}/apps/$ZQ_APP_ID.png"; done
}

# Width and height of a PNG, from its IHDR chunk.
png_size() {
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    echo "${w}x${h}"
}

the_deb() {
    local debs=("$debdir"/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $debdir"
    echo "${debs[0]}"
}

field() { dpkg-deb -f "$(the_deb)" "$1"; }

# Package names of a Depends-style field, without versions and alternatives' separators.
names_of() { tr ',|' '\n\n' | sed -e 's/(.*)//' -e 's/:.*//' -e 's/ //g' | grep -v '^$'; }

check_stage_install() {
    rm -rf "$stage"
    cmake --install "$ZQ_BUILD_DIR" --prefix "$stage/usr" >/dev/null
}

check_install_layout() {
    while read -r f; do
        [ -f "$stage/$f" ] || fail "not installed: $f"
    done < <(expected_files)
    for p in ZqTrain zqtrain-cli; do
        [ -x "$stage/usr/bin/$p" ] || fail "$p is not executable"
    done
    local outside
    outside=$(cd "$stage" && find . -type f ! -path './usr/bin/*' ! -path './usr/share/*')
    [ -z "$outside" ] || fail "installed outside bin and share: $outside"
}

check_icons_match_their_sizes() {
    for s in "${icon_sizes[@]}"; do
        local f="$stage/usr/share/icons/hicolor/${s}x${s}/apps/$ZQ_APP_ID.png"
        [ "$(png_size "$f")" = "${s}x${s}" ] || fail "$f is $(png_size "$f"), not ${s}x${s}"
    done
}

check_desktop_entry_validates() {
    local f="$stage/usr/share/applications/$ZQ_APP_ID.desktop"
    desktop-file-validate "$f" || fail "desktop-file-validate"
    grep -qx "Exec=ZqTrain %f" "$f" || fail "Exec must hand the editor one file (%f)"
    grep -qx "MimeType=$ZQ_ZQT_MIME_TYPE;" "$f" || fail "MimeType must be the single-train type alone"
    grep -qx "Icon=$ZQ_APP_ID" "$f" || fail "Icon is not the installed icon name"
    grep -qx "Name\[ja\]=$ZQ_PRODUCT_NAME" "$f" || fail "no Japanese name"
    grep -q '^Name=' "$f" || fail "no English name"
    grep -q '^Categories=.*;' "$f" || fail "no categories"
}

# The staged MIME package and desktop entry, run through the tools a desktop's package triggers
# run: ".zqt" names in any letter case get the single-train type, no ".dat" file gets a type of
# ours, and the desktop entry is the handler of that type.
check_mime_type_opens_zqt_files_in_the_editor() {
    local xml="$stage/usr/share/mime/packages/$ZQ_APP_ID.xml"
    local data
    data=$(mktemp -d)
    mkdir -p "$data/mime/packages" "$data/applications"
    cp "$xml" "$data/mime/packages/"
    cp "$stage/usr/share/applications/$ZQ_APP_ID.desktop" "$data/applications/"
    local errors
    errors=$(XDG_DATA_DIRS="$data" XDG_DATA_HOME="$data" update-mime-database "$data/mime" 2>&1) ||
        fail "update-mime-database: $errors"
    [ -z "$errors" ] || fail "update-mime-database: $errors"
    update-desktop-database "$data/applications" || fail "update-desktop-database"
    local globs handlers
    globs=$(cat "$data/mime/globs2")
    handlers=$(cat "$data/applications/mimeinfo.cache")
    rm -rf "$data"
    grep -Eq "^[0-9]+:$ZQ_ZQT_MIME_TYPE:\*\.zqt(:|$)" <<<"$globs" || fail "no *.zqt glob: $globs"
    grep -q ':cs' <<<"$globs" && fail "the glob must not be case-sensitive: $globs"
    grep -qi '\.dat' <<<"$globs" && fail "a .dat type is claimed: $globs"
    grep -qx "$ZQ_ZQT_MIME_TYPE=$ZQ_APP_ID.desktop;" <<<"$handlers" ||
        fail "the editor does not handle $ZQ_ZQT_MIME_TYPE: $handlers"
    [ "$(grep -c '=' <<<"$handlers")" -eq 1 ] || fail "the editor claims other types: $handlers"
}

check_metainfo_validates() {
    local f="$stage/usr/share/metainfo/$ZQ_APP_ID.metainfo.xml"
    appstreamcli validate --no-net "$f" || fail "appstreamcli validate"
    grep -q "<launchable type=\"desktop-id\">$ZQ_APP_ID.desktop</launchable>" "$f" ||
        fail "the metainfo does not launch the installed desktop entry"
}

check_version_is_the_programs() {
    local f="$stage/usr/share/metainfo/$ZQ_APP_ID.metainfo.xml"
    grep -q "<release version=\"$ZQ_VERSION\" date=\"$ZQ_RELEASE_DATE_ISO\">" "$f" ||
        fail "metainfo release is not $ZQ_VERSION of $ZQ_RELEASE_DATE_ISO"
    local cli
    cli=$("$stage/usr/bin/zqtrain-cli" --version)
    [[ "$cli" == *"$ZQ_VERSION"* && "$cli" == *"$ZQ_ABOUT_VERSION"* ]] ||
        fail "zqtrain-cli --version says: $cli"
    grep -qa "$ZQ_ABOUT_VERSION" "$stage/usr/bin/ZqTrain" ||
        fail "the editor does not carry \"$ZQ_ABOUT_VERSION\" for its About box"
}

check_build_deb() {
    rm -rf "$debdir"
    cpack --config "$ZQ_BUILD_DIR/CPackConfig.cmake" -G DEB -B "$debdir" >/dev/null
    the_deb >/dev/null
}

check_deb_control_fields() {
    [ "$(field Package)" = zqtrain ] || fail "Package: $(field Package)"
    [ "$(field Version)" = "$ZQ_VERSION" ] || fail "Version: $(field Version)"
    [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture"
    [ -n "$(field Maintainer)" ] || fail "no Maintainer"
    local depends
    depends=$(field Depends | names_of)
    for p in qt6-qpa-plugins qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
        grep -qx "$p" <<<"$depends" || fail "Depends lacks $p: $(field Depends)"
    done
    local recommends
    recommends=$(field Recommends | names_of)
    grep -qx fonts-ipafont-gothic <<<"$recommends" || fail "font not recommended"
}

check_deb_file_list() {
    local listed
    listed=$(dpkg-deb -c "$(the_deb)" | awk '{print $6}' | sed 's|^\./||')
    while read -r f; do
        grep -qx "$f" <<<"$listed" || fail "the package lacks $f"
    done < <(expected_files)
    local outside
    outside=$(grep -v '^usr/' <<<"$listed" || true)
    [ -z "$outside" ] || fail "files outside /usr: $outside"
}

# Every library the programs load directly belongs to a package the .deb depends on, and no
# program looks for libraries in the build tree.
check_deb_libraries_come_from_depends() {
    rm -rf "$unpacked"
    dpkg-deb -x "$(the_deb)" "$unpacked"
    local depends cache
    depends=$(field Depends | names_of)
    cache=$(ldconfig -p)
    for p in ZqTrain zqtrain-cli; do
        local bin="$unpacked/usr/bin/$p"
        local dynamic
        dynamic=$(readelf -d "$bin")
        ! grep -Eq 'RPATH|RUNPATH' <<<"$dynamic" || fail "$p has a run path"
        while read -r lib; do
            local path pkg
            # (no early exit from a reader here: pipefail would count the writer's SIGPIPE)
            path=$(awk -v l="$lib" '$1 == l && /x86-64|64bit/ && !found {print $NF; found = 1}' <<<"$cache")
            [ -n "$path" ] || fail "$p needs $lib, which is not installed here"
            pkg=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null || true)
            pkg=$(awk -F: 'NR == 1 {print $1}' <<<"$pkg")
            [ -n "$pkg" ] || fail "$p needs $path, which no package owns"
            grep -qx "$pkg" <<<"$depends" || fail "$p needs $lib from $pkg, not in Depends"
        done < <(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic")
    done
}

# The unpacked programs run: the command-line tool answers, and the editor comes up on the
# offscreen platform and is still running (its modal window open) when stopped after 5 s,
# having written nothing into the user's home.
check_deb_unpacked_programs_run() {
    [ -d "$unpacked" ] || dpkg-deb -x "$(the_deb)" "$unpacked"
    local out
    out=$("$unpacked/usr/bin/zqtrain-cli" --version) || fail "zqtrain-cli --version failed"
    [[ "$out" == *"$ZQ_VERSION"* ]] || fail "zqtrain-cli --version: $out"
    # Caches (fontconfig's, should the system cache be stale) are not settings: they go elsewhere.
    local home cache
    home=$(mktemp -d)
    cache=$(mktemp -d)
    local status=0
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$cache" \
        timeout 5 "$unpacked/usr/bin/ZqTrain" some arguments -reverse || status=$?
    local left
    left=$(find "$home" -mindepth 1)
    rm -rf "$home" "$cache"
    [ "$status" -eq 124 ] || fail "the editor ended with status $status instead of running"
    [ -z "$left" ] || fail "the editor wrote into the home folder: $left"
}

# apt resolves the package's dependencies from what this machine has and would install it.
check_deb_apt_accepts_it() {
    local out
    out=$(apt-get install -s -o Debug::NoLocking=1 "$(the_deb)" 2>&1) || fail "apt-get: $out"
    grep -q '^Inst zqtrain ' <<<"$out" || fail "apt-get would not install it: $out"
}

check_icons_are_made_by_their_script() {
    rm -rf "$ZQ_WORK"
    python3 "$ZQ_SOURCE_DIR/src/res/icons/make_icons.py" --out "$ZQ_WORK"
    for f in "$ZQ_WORK"/*; do
        cmp "$f" "$ZQ_SOURCE_DIR/src/res/icons/$(basename "$f")" ||
            fail "$(basename "$f") differs from what make_icons.py draws"
    done
}

name="${1:?usage: check.sh NAME}"
declare -F "check_$name" >/dev/null || fail "no such check: $name"
"check_$name"
echo "ok: $name"
