# Sums up what CTest printed of one build's run (its lines, maybe marked "web: " and so on):
# a first line "counts RAN PASSED FAILED SKIPPED", then for each test that failed a line "failed
# NAME" and under it the reason, indented: its first FAIL line (with the error that a Python
# test's FAIL line is followed by), or else its last line; and for each test that was skipped a
# line "skipped NAME: WHY", its own SKIP line, or else the first reason a Python test gave. Both
# come from the build's LastTest.log, the variable lasttest. Used by script/test.
function why(name, skip,    line, test, output, found, python, last, error) {
    test = ""
    found = ""
    python = ""
    last = ""
    error = ""
    while ((getline line < lasttest) > 0) {
        if (line ~ /^[0-9]+\/[0-9]+ Test: /) {
            test = line
            sub(/^[0-9]+\/[0-9]+ Test: /, "", test)
            output = 0
        } else if (test != name) {
            continue
        } else if (line == "Output:") {
            output = 1
        } else if (line ~ /^<end of output>/) {
            output = 0
        } else if (!output || line ~ /^-+$/) {
            continue
        } else if (skip && found == "" && line ~ /^SKIP: /) {
            found = line
            sub(/^SKIP: /, "", found)
        } else if (skip && python == "" && line ~ /skipped '/) {
            python = line
            sub(/^.*skipped '/, "", python)
            sub(/'$/, "", python)
        } else if (!skip && found == "" && line ~ /^(FAIL|ERROR)/) {
            found = line
        } else if (!skip && found ~ /^(FAIL|ERROR): test/ && error == "" &&
                   line ~ /^[A-Za-z_.]+(Error|Exception): /) {
            error = line
        } else if (line !~ /^[ \t]*$/) {
            last = line
        }
    }
    close(lasttest)
    if (skip)
        return found != "" ? found : python != "" ? python : "(it gave no reason)"
    if (found != "")
        return error != "" ? found "\n    " error : found
    return last != "" ? last : "(it printed nothing)"
}
/Test +#[0-9]+: [^ ]+ \.+/ {
    name = $0
    sub(/^.*Test +#[0-9]+: /, "", name)
    sub(/ .*/, "", name)
    ++ran
    if ($0 ~ /\*\*\*Skipped/)
        skipped[++s] = name
    else if ($0 ~ /\.\.\. +Passed /)
        ++passed
    else
        failed[++f] = name
}
END {
    printf "counts %d %d %d %d\n", ran, passed, f, s
    for (i = 1; i <= f; ++i)
        print "failed " failed[i] "\n    " why(failed[i], 0)
    for (i = 1; i <= s; ++i)
        print "skipped " skipped[i] ": " why(skipped[i], 1)
}
