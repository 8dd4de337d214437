# The command line of the scripts in tools/, sourced by each of them: its
# usage is its opening comment.
#
#   usage_check MAX_ARGUMENTS "$@"
#
# answers -h or --help with the usage on standard output and exit code 0;
# an option the script does not know, or more than MAX_ARGUMENTS arguments,
# gets the usage on standard error and exit code 2. Otherwise it returns,
# having done nothing.

# The comment lines from the second line on, up to the first that is none.
usage() { sed -n '2,${/^#/!q;s/^# \{0,1\}//p}' "$0"; }

usage_check() {
  local most=$1 argument
  shift
  for argument; do
    case "$argument" in -h | --help) usage; exit 0 ;; esac
  done
  for argument; do
    case "$argument" in
      -?*) { echo "$(basename "$0"): no option $argument"; usage; } >&2; exit 2 ;;
    esac
  done
  if [ $# -gt "$most" ]; then
    { echo "$(basename "$0"): at most $most argument$([ "$most" = 1 ] || echo s), not $#"; usage; } >&2
    exit 2
  fi
}
