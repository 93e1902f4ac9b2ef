# Plays the cases that every window plays (cases.txt) through a platform's driver: sourced by the
# platform's test after its library, which supplies the driver's functions:
#   case_launch SEED LANGUAGE   the game started ($work/err its trace)
#   case_finish                 the game stopped, whatever it did
#   case_press KEY...           typed one after another: d, D, alt+d, alt+shift+A, Tab, space
#   case_click WIDGET           a click of the form's widget, as a mouse gives it
#   case_answer HOW             yes, no, escape, closebox, ok
#   case_close                  the game window's close
#   read_player                 "left,top"       read_dots        "1 2 ..." or "none"
#   read_box                    "title|text|Yes No" or "none"
#   read_caption                read_focus       the form's name of the focused widget
#   read_name WIDGET RECT       what a screen reader says of it
#   read_end                    "0" once the game has ended with status 0
# Any of them may say why the platform cannot (into $skip) and return 3.
# zrout-cases works out what each "see" must find; the outcome of every case goes to
# $ARTIFACTS/cases/PLATFORM.txt, a line "NAME pass|fail|skip WHY", for script/test's matrix.
: "${ZROUT_CASES:?path of zrout-cases}"
cases_file=$(dirname "${BASH_SOURCE[0]}")/cases.txt
# A game lost to a chaser before the case was done is played again, as many times as a player
# would need on a loaded machine (a win's walk of some 200 keys is caught often).
case_games=25
capture_question="Dostali tě, ještě jednou?"
declare -A spoken_widget # what a screen reader says of a control: the control's form name
declare -A rects         # each control's place on the form: "left,top,width,height"
declare -A widget_index  # and its place in the form's table, from 0

# How many questions of a capture the game has asked so far.
captures_asked() { grep -a -c -x -F "zrout.play: out: question $capture_question" "$work/err" || true; }

# Whether a chaser caught the player where the case waits for none: more captures than those it
# has waited for, and the one its next wait for a question is for.
caught_meanwhile() { (($(captures_asked) > waited + (waits_left > 0))); }

# Waits up to 5 s until the reading ($1 and its arguments) is $expected; the last one in $seen.
seen_is() {
    local rc
    for _ in $(seq 50); do
        rc=0
        seen=$("$@") || rc=$?
        ((rc == 3)) && return 3
        [[ $seen == "$expected" ]] && return 0
        caught_meanwhile && return 1
        sleep 0.1
    done
    return 1
}

# The mouth's captions over six of its ticks, from its first change on.
mouth_seen() {
    local first now readings=() changed=
    first=$(read_caption) || return
    for _ in $(seq 26); do
        now=$(read_caption) || return
        [[ -n $changed || $now != "$first" ]] && { changed=1; readings+=("$now"); }
        sleep 0.05
    done
    ((${#readings[@]})) || readings=("$first")
    printf '%s\n' "${readings[@]}" | sort -u | tr '\n' ' ' | sed 's/ $//'
}

# One step of a plan; 1 with why in $why when the window did not do what it says, 3 with
# $skip when the platform cannot. (run_case's 4: a capture came before the step.)
case_step() {
    local verb=$1 rc=0 arg
    shift
    case $verb in
    widget) spoken_widget["${*:4}"]=$1 widget_index[$1]=$2 rects[$1]=$3 ;;
    press) case_press "$@" ;;
    click) for arg in "$@"; do case_click "$arg" || return; done ;;
    wait)
        expected=none
        for _ in $(seq 300); do
            seen=$(read_box) || return
            [[ $seen != none ]] && break
            caught_meanwhile && return 1
            sleep 0.1
        done
        [[ $seen != none ]] || { why="no box opened"; return 1; }
        [[ $* != "question $capture_question" ]] || waits_left=$((waits_left - 1))
        [[ $1 != question || $seen != *"|$capture_question|"* ]] || waited=$((waited + 1))
        ;;
    answer) case_answer "$1" ;;
    close) case_close ;;
    see)
        local what=$1
        shift
        expected="$*"
        case $what in
        player) seen_is read_player ;;
        dots) seen_is read_dots ;;
        box) seen_is read_box ;;
        nobox) expected=none && seen_is read_box ;;
        focus) seen_is read_focus ;;
        name) expected="${*:3}" && seen_is read_name "$1" "$2" ;;
        end) seen_is read_end ;;
        mouth) seen=$(mouth_seen) && [[ $seen == "$expected" ]] ;;
        *) why="nothing to see called $what" && return 1 ;;
        esac || rc=$?
        ((rc != 1)) || why="the window shows '$seen', the rules '$expected'"
        return $rc
        ;;
    *) why="no step $verb" && return 1 ;;
    esac
}

# One case, played again while a chaser catches the player before it is done; its outcome in
# $outcome.
run_case() {
    local seed=$1 language=$2 name=$3 game_no step number rc words last=
    shift 3
    for game_no in $(seq "$case_games"); do
        waited=0 why= skip= rc=0 number=0 waits_left=0
        for step in "$@"; do
            [[ $step != "wait question $capture_question" ]] || waits_left=$((waits_left + 1))
        done
        case_launch "$seed" "$language"
        for step in "$@"; do
            number=$((number + 1))
            # (a capture before a step the case does not wait for: the step would meet the box)
            caught_meanwhile && { rc=4; break; }
            read -r -a words <<<"$step"
            case_step "${words[@]}" || { rc=$?; break; }
        done
        # a chaser that caught the player where the case did not wait for one, before its last
        # step was done: played again
        if ((rc != 0)) && caught_meanwhile; then
            case_finish
            last="step $number, $step${why:+: $why}"
            continue
        fi
        case_finish
        case $rc in
        0) outcome="pass" ;;
        3) outcome="skip $skip" ;;
        *) outcome="fail step $number, $step: $why" ;;
        esac
        return
    done
    outcome="fail caught $case_games times in a row before the case was done (the last game at $last)"
}

# Every case, or those named in ZROUT_CASE_NAMES; status 1 when one failed.
run_cases() {
    local platform=$1 plan line name seed language steps=() failed=0 results
    results=$ARTIFACTS/cases/$platform.txt
    mkdir -p "$ARTIFACTS/cases"
    : >"$results"
    plan=$("$ZROUT_CASES" "$cases_file") || fail "the cases cannot be planned"
    while IFS= read -r line; do
        case $line in
        "case "*) read -r _ name seed language <<<"$line" && steps=() ;;
        done)
            if [[ -z ${ZROUT_CASE_NAMES:-} || " $ZROUT_CASE_NAMES " == *" $name "* ]]; then
                run_case "$seed" "$language" "$name" "${steps[@]}" </dev/null
                echo "$name: $outcome"
                echo "$name $outcome" >>"$results"
                [[ $outcome != fail* ]] || failed=1
            fi
            ;;
        *) steps+=("$line") ;;
        esac
    done <<<"$plan"
    return $failed
}
