#!/usr/bin/env bash
# kestro-export's bash completion: what it offers for a few command lines, in any order.
set -u
. "$1"
failed=0
expect() # words... -- expected completions
{
    local words=() expected
    while [ "$1" != "--" ]; do words+=("$1"); shift; done
    shift
    expected=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    _kestro_export
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    if [ "$got" != "$expected" ]; then
        echo "for '${words[*]}': got '$got', expected '$expected'"
        failed=1
    fi
}
cd "$(mktemp -d)" && touch song.seq "other song.seq" take.mid notes.txt && mkdir midi
expect kestro-export --p -- --ppqn
expect kestro-export - -- --ppqn --verbose -o -d --help --version
expect kestro-export --ppqn "" --
expect kestro-export -o "" -- take.mid midi
expect kestro-export -d "" -- midi
expect kestro-export -d midi s -- song.seq
expect kestro-export -d midi song.seq o -- "other song.seq"
exit $failed
