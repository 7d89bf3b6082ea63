#!/usr/bin/env bash
# What a user reads in the release package makes sense with the package
# alone: every relative link in its Markdown files leads to a file or folder
# inside it, its docs and examples name none of the repository's own folders
# or make targets, its README is the users' one for this release, and the
# changelog has this release's section.
#   usage: tests/dist_content_test.sh <unpacked package> <release version>
set -euo pipefail
export LC_ALL=C
[ $# -eq 2 ] && [ -d "$1" ] || { sed -n 's/^#   usage: /usage: /p' "$0" >&2; exit 2; }
package=$(cd "$1" && pwd)
version=$2
failures=0
fail() { echo "dist content: $*" >&2; failures=$((failures + 1)); }

cd "$package"
mapfile -t documents < <(find . -name '*.md' -type f | sed 's|^\./||' | sort)
[ ${#documents[@]} -gt 0 ] || fail "no Markdown files in the package"

# Inline links and images, [text](target "title"); a target with a scheme
# (https:, mailto:) or a bare #anchor points outside the file tree.
for document in "${documents[@]}"; do
    folder=$(dirname "$document")
    while IFS= read -r target; do
        target=${target%% *}
        target=${target%%#*}
        [ -n "$target" ] || continue
        [[ $target =~ ^[A-Za-z][A-Za-z0-9+.-]*: ]] && continue
        resolved=$(realpath -m "$folder/$target")
        case $resolved in
            "$package" | "$package"/*) ;;
            *) fail "$document links to $target, outside the package"; continue ;;
        esac
        [ -e "$resolved" ] || fail "$document links to $target, which the package does not hold"
    done < <(grep -oE '\]\([^)]+\)' "$document" | sed -E 's/^\]\((.*)\)$/\1/')
done

# The repository's folders and its make targets mean nothing to a user; the
# changelog, a history that also speaks to contributors, is left out.
for file in README.md docs/* examples/*/*; do
    if grep -nHE '(^|[^A-Za-z0-9_.-])(scripts|tests|tools|standin|build|frame|cmake)/|`make [a-z]' "$file" >&2; then
        fail "$file names files or commands of the repository (above)"
    fi
done

[ "$(head -n 1 README.md)" = "# kelotra $version" ] || fail "README.md does not begin \"# kelotra $version\""
grep -q "^## $version " CHANGELOG.md || fail "CHANGELOG.md has no section \"## $version (date)\""

[ "$failures" -eq 0 ] || exit 1
echo "dist content: ${#documents[@]} documents, every link inside the package"
