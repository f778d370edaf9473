#!/bin/sh
# Renders a manual page as man does and fails on any warning of groff or man.
set -u
warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$1" 2>&1 >/dev/null)
status=$?
if [ -n "$warnings" ] || [ "$status" -ne 0 ]; then
    printf '%s\n' "$warnings"
    exit 1
fi
