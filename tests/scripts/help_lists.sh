#!/usr/bin/env bash
# The batch commands and the report formats are listed alike wherever a user looks for them:
# the program's own list (`stellwright help`) is the reference, read from the program, and
# `stellwright --help`, the manual page and the bash completion must name the same commands;
# the formats of `report --format` must be in the command list, the manual page and the
# completion. A command added to the program and missing from one of them fails here. Also what
# the completion completes.
# Arguments: the stellwright binary, the source folder.
set -uo pipefail
bin="$(readlink -f "$1")"
src="$(readlink -f "$2")"
page="$src/docs/stellwright.1"
completion="$src/packaging/stellwright.bash-completion"
fail=0
note() { echo "FAIL: $*" >&2; fail=1; }
words() { tr ' ,' '\n\n' | sed '/^$/d' | sort -u | tr '\n' ' '; }

# The reference: the commands under "Subcommands:" in `stellwright help` (the first name of each
# line; the names after it, such as analyze, are other spellings).
overview="$("$bin" help)"
listed="$(sed -n '/^Subcommands:/,/^$/p' <<<"$overview" | sed -n 's/^  \([a-z][a-z, ]*[a-z]\)  .*/\1/p')"
commands="$(awk -F', ' '{ print $1 }' <<<"$listed" | words)"
spellings="$(words <<<"$listed")"
[ -n "$commands" ] || note "no commands in 'stellwright help': $overview"
batch="$(tr ' ' '\n' <<<"$commands" | grep -vx help | words)"  # the commands that do the work

# --help: "Batch commands (generate, report, ...) as a first argument".
help_list="$("$bin" --help | sed -n 's/^Batch commands (\(.*\)) as a first argument.*/\1/p' | words)"
[ "$help_list" = "$batch" ] || note "--help names [$help_list], 'stellwright help' [$batch]"

# The manual page: a SYNOPSIS line and a section under BATCH COMMANDS for each.
synopsis="$(sed -n 's/^\.B stellwright \([a-z]*\)$/\1/p' "$page" | words)"
[ "$synopsis" = "$commands" ] || note "the page's synopsis names [$synopsis], not [$commands]"
sections="$(sed -n '/^\.SH BATCH COMMANDS/,/^\.SH [^B]/s/^\.SS \([a-z]*\)$/\1/p' "$page" | words)"
[ "$sections" = "$commands" ] || note "the page describes [$sections], not [$commands]"

# The completion: the first word (every spelling; the program's switches are in capitals), and
# the commands that `help` takes.
complete_words() {  # complete_words WORD...: the completions of the last word
  bash --noprofile --norc -c '
    source "$0"
    COMP_WORDS=("${@}")
    COMP_CWORD=$(($# - 1))
    _stellwright
    echo "${COMPREPLY[*]}"' "$completion" "$@"
}
first="$(complete_words stellwright '' | tr ' ' '\n' | grep -v '^[A-Z0-9]*$' | words)"
[ "$first" = "$spellings" ] || note "the completion offers [$first], not [$spellings]"
topics="$(complete_words stellwright help '' | words)"
[ "$topics" = "$batch" ] || note "the completion of 'help' offers [$topics], not [$batch]"

# What the completion completes: a command, its options, the values of --format, the program's
# options, and sector files (in any case) and folders after --load.
[ "$(complete_words stellwright rep)" = "report" ] || note "completion of 'rep': $(complete_words stellwright rep)"
[ "$(complete_words stellwright report x.SEC --fo)" = "--format" ] || note "completion of 'report --fo'"
[ "$(complete_words stellwright report x.SEC --format j)" = "json" ] || note "completion of '--format j'"
[ "$(complete_words stellwright --term)" = "--terminal" ] || note "completion of '--term'"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/sectors" && touch "$tmp/A.SEC" "$tmp/b.sec" "$tmp/notes.txt"
loadable="$(cd "$tmp" && complete_words stellwright --load '' | words)"
[ "$loadable" = "A.SEC b.sec sectors " ] || note "completion after --load: [$loadable]"

# The formats, from report's --format (TEXT|JSON|...).
formats="$("$bin" report --help | sed -n 's/^ *--format \([a-z|]*\).*/\1/p' | tr '|' ' ' | words)"
[ -n "$formats" ] || note "no formats in 'report --help'"
report_line="$(grep '^  report ' <<<"$overview")"
for format in $formats; do
  grep -qi "\b$format\b" <<<"$report_line" || note "'stellwright help' does not name the format $format: $report_line"
done
offered="$(complete_words stellwright report x.SEC --format '' | words)"
[ "$offered" = "$formats" ] || note "the completion of --format offers [$offered], not [$formats]"
page_formats="$(sed -n 's/^\.BR \\-\\-format " \([a-z]*\)" \(.*\)$/\1 \2/p' "$page" | tr '|' ' ' | words)"
[ "$page_formats" = "$formats" ] || note "the page names the formats [$page_formats], not [$formats]"

[ $fail -eq 0 ] && echo "help lists: all checks passed ($commands; formats $formats)"
exit $fail
