#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# spdx.sh SOURCE_DIR: lists every file of ours whose first lines lack the
# SPDX-License-Identifier line, and fails if there is one. Exempt are the
# formats that cannot carry a comment (JSON, Markdown, Debian's changelog and
# copyright file, which states the licence itself), pictures, the palette, the
# licence, the generated ABI baselines and the fuzzers' seed inputs.
set -euo pipefail
cd "$1"
exempt='(\.(json|md|png|pal|abi)|^LICENSE|^data/changelog|^data/copyright|^tests/fuzz/corpus/.*)$'
missing=()
while read -r file; do
  [[ $file =~ $exempt ]] || [ ! -f "$file" ] && continue
  head -n 5 "$file" | grep -q 'SPDX-License-Identifier: MIT' || missing+=("$file")
done < <(git ls-files --cached --others --exclude-standard 2>/dev/null || find . -type f -not -path './.git/*' -not -path './build/*' -printf '%P\n')
if [ ${#missing[@]} -gt 0 ]; then
  printf 'FAIL: no SPDX-License-Identifier line in:\n' >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "spdx: every file carries its licence line"
