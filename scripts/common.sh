# Shared by ./play and ./check, which source it from the project's root.

# install_missing_packages [PACKAGE...]; with none, those of packages.txt.
install_missing_packages() {
    local package missing=() sudo=() wanted=("$@")
    ((${#wanted[@]})) || mapfile -t wanted < <(grep -Ev '^(#|$)' packages.txt)
    for package in "${wanted[@]}"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing missing packages: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET]; the variable JOBS limits how many compilers run at once.
build() {
    cmake --preset "$1" --log-level=WARNING >/dev/null
    cmake --build --preset "$1" --parallel "${JOBS:-$(nproc)}" ${2:+--target "$2"}
}
