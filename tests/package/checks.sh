#!/usr/bin/env bash
# Small assertions for the packaging tests: each failure is printed, and the test fails at
# its end when any check failed.
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; return 1; fi; }
check_equal() { # WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "ok: $1"; else fail "$1"; printf '  expected: %s\n  actual:   %s\n' "$2" "$3" >&2; fi
}
finish() { [ "$failures" -eq 0 ] && echo "all checks passed" || { echo "$failures checks failed" >&2; exit 1; }; }
