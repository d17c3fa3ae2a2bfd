# Shared by the scripts: package installation and the build configurations.
# Source it from a script in scripts/; it sets QEMO_ROOT to the project's top folder.

QEMO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# Parallel build jobs: the number of cores unless QEMO_JOBS is set already.
QEMO_JOBS=${QEMO_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Packages every build needs: compiler, CMake, Qt 6 with its Danish translation (the file dialogs
# and standard buttons), GoogleTest, the fonts (DejaVu for the text, FreeFont for the combining
# letters of the fit equations, which DejaVu lacks and the font fallback finds there), and the X
# server the scenarios run their window on.
QEMO_BUILD_PACKAGES=(build-essential cmake git pkg-config qt6-base-dev qt6-translations-l10n
                     libgl-dev libgtest-dev libgmock-dev fonts-dejavu-core fonts-freefont-ttf xvfb)

# qemo_install PACKAGE...: installs what is missing with apt-get, refreshing the package lists
# first when they are absent or when an install fails on stale lists.
qemo_install() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial)" ]; then
        $sudo apt-get update
    fi
    if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
        $sudo apt-get update
        $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# qemo_configure BUILD-DIR CMAKE-ARGS...: configures once, again when the arguments change.
qemo_configure() {
    local dir=$1
    shift
    cmake -S "$QEMO_ROOT" -B "$dir" "$@"
}
