#!/usr/bin/env bash
# kestro-play's bash completion: what it offers for a few command lines, in any order.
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
    _kestro_play
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    if [ "$got" != "$expected" ]; then
        echo "for '${words[*]}': got '$got', expected '$expected'"
        failed=1
    fi
}
cd "$(mktemp -d)" && touch song.seq sounds.sf2 other.sf3 take.wav
expect kestro-play --t -- --track
expect kestro-play - -- --soundfont --track --from -o -d --help --version
expect kestro-play --track "" -- 1 2 3 4 5 6 7 8
expect kestro-play --from "" --
expect kestro-play --soundfont "" -- other.sf3 sounds.sf2
expect kestro-play -o "" -- take.wav
mkdir renders
expect kestro-play -d "" -- renders
expect kestro-play --track 2 s -- song.seq sounds.sf2
exit $failed
