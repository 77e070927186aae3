#!/usr/bin/env bash
# The format check's refusal of co_await inside a conditional expression: over the fixture, it reports
# exactly the lines marked "refused", each as file:line, and fails.
set -euo pipefail
root="$1"
check="$root/scripts/lib/conditional-await-check.pl"
fixture="$root/tests/scripts/fixtures/conditional-await.cpp.txt"

expected=$(grep -n '// refused' "$fixture" | cut -d: -f1 | sed "s|^|$fixture:|")
set +e
output=$(perl "$check" "$fixture")
status=$?
set -e
reported=$(printf '%s\n' "$output" | cut -d: -f1,2)
if [ "$status" -ne 1 ] || [ "$reported" != "$expected" ]; then
  printf 'expected (status 1):\n%s\nreported (status %s):\n%s\n' "$expected" "$status" "$output"
  exit 1
fi
printf '%s\n' "$output" | grep -q 'use if/else'
