#!/bin/sh
# Fails when any of the given programs loads a Qt library: the Qt-free layers must stay usable
# without Qt, and a stray link would otherwise go unnoticed.
status=0
for program in "$@"; do
  if ! libraries=$(ldd "$program"); then
    echo "cannot list the libraries of $program" >&2
    status=1
  elif echo "$libraries" | grep libQt6; then
    echo "$program loads Qt" >&2
    status=1
  fi
done
exit $status
