# Registers Qemo3 with the desktop of the current user: the file types *.qer, *.qev and *.qes and
# a .desktop entry that opens them with the given executable, Qemo3 being the default application
# of all three. Source it after common.sh. File::MimeInfo lets xdg-mime tell a file by its name, as
# the desktop does, where no desktop environment answers.

QEMO_DESKTOP_PACKAGES=(xdg-utils shared-mime-info desktop-file-utils libfile-mimeinfo-perl)
QEMO_MIME_TYPES=(application/x-qemo3-project application/x-qemo3-valuetable
                 application/x-qemo3-columntable)

# qemo_install_desktop EXECUTABLE: installs the entry and the types under ~/.local/share.
qemo_install_desktop() {
    local exe
    exe=$(readlink -f "$1")
    local data=${XDG_DATA_HOME:-$HOME/.local/share}
    mkdir -p "$data/applications" "$data/mime/packages"
    cp "$QEMO_ROOT/resources/qemo3-mime.xml" "$data/mime/packages/qemo3.xml"
    # A plain path goes into the Exec key as it is (xdg-open without a desktop environment reads
    # only that form); any other is quoted as the desktop entry format wants it: inside double
    # quotes a backslash, a double quote, a backtick and a dollar are escaped by a backslash, and
    # every backslash of the result is doubled once more.
    local exec_path=$exe
    if [[ ! $exe =~ ^[A-Za-z0-9/._+-]+$ ]]; then
        exec_path="\"$(printf '%s' "$exe" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g')\""
    fi
    local escaped_for_sed
    escaped_for_sed=$(printf '%s' "$exec_path" | sed -e 's/[\\&|]/\\&/g')
    sed "s|@QEMO3_EXEC@|$escaped_for_sed|" "$QEMO_ROOT/resources/qemo3.desktop.in" \
        > "$data/applications/qemo3.desktop"
    update-mime-database "$data/mime" >/dev/null
    update-desktop-database "$data/applications" >/dev/null 2>&1 || true
    local t
    for t in "${QEMO_MIME_TYPES[@]}"; do
        xdg-mime default qemo3.desktop "$t"
    done
}
