#!/usr/bin/env bash
# kestro-dump's bash completion: what it offers for a few command lines.
set -u
. "$1"
failed=0
expect() # words... -- expected completions
{
    local words=() expected
    while [ "$1" != "--" ]; do words+=("$1"); shift; done
    shift
    expected="$*"
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    _kestro_dump
    if [ "${COMPREPLY[*]}" != "$expected" ]; then
        echo "for '${words[*]}': got '${COMPREPLY[*]}', expected '$expected'"
        failed=1
    fi
}
cd "$(mktemp -d)" && touch song.seq "my song.seq"
expect kestro-dump --t -- --track
expect kestro-dump - -- --track --json --bytes --catalog --help --version -
expect kestro-dump --cat -- --catalog
expect kestro-dump --track "" -- 1 2 3 4 5 6 7 8
expect kestro-dump --track 2 --js -- --json
expect kestro-dump --json s -- song.seq
mkdir archive
expect kestro-dump --catalog a -- archive
expect kestro-dump my -- "my song.seq"
expect kestro-dump --version "" --
exit $failed
