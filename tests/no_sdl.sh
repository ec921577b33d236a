#!/bin/bash
# The programs named run on the null front end: the libraries that they load name no SDL.
set -u
status=0
for program in "$@"; do
    libraries=$(ldd "$program") || { echo "ldd failed on $program"; exit 1; }
    # A dynamic program always loads the C library: without it ldd listed nothing.
    grep -q 'libc\.so' <<<"$libraries" || { echo "no libraries listed for $program"; exit 1; }
    if grep -i 'libsdl' <<<"$libraries"; then
        echo "$program loads SDL"
        status=1
    fi
done
exit $status
