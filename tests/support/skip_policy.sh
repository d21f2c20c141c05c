# The skip policy of tests/support/xsession.py for shell tests: a test that cannot start a tool
# it needs skips (77) only when run alone by hand, and fails under ./scripts/test and in CI.

# cannot_run REASON: ends the test, saying what could not be had.
cannot_run() {
    if [[ "${CI:-}" == true || "${OBVERSO_TEST_STRICT:-}" == 1 ]]; then
        echo "FAIL: cannot run: $1"
        exit 1
    fi
    echo "SKIP: $1"
    exit 77
}

# need_tools TOOL:PACKAGE...: cannot_run unless every tool is on PATH.
need_tools() {
    local missing=() entry
    for entry in "$@"; do
        command -v "${entry%%:*}" >/dev/null 2>&1 || missing+=("${entry%%:*} (Debian package ${entry#*:})")
    done
    [[ ${#missing[@]} -eq 0 ]] || cannot_run "not installed: ${missing[*]}"
}
