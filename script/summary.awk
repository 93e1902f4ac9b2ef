# Sums up what CTest printed of one build's run (its lines, maybe marked "web: " and so on):
# a first line "counts RAN PASSED FAILED SKIPPED", then one line a test that failed ("failed
# NAME") or was skipped ("skipped NAME: WHY", its own SKIP line, from the build's LastTest.log,
# the variable lasttest). Used by script/test.
function why(name,    line, test, found) {
    test = ""
    found = ""
    while ((getline line < lasttest) > 0) {
        if (line ~ /^[0-9]+\/[0-9]+ Test: /) {
            test = line
            sub(/^[0-9]+\/[0-9]+ Test: /, "", test)
        } else if (test == name && found == "" && line ~ /^SKIP: /) {
            found = line
            sub(/^SKIP: /, "", found)
        } else if (test == name && found == "" && line ~ /skipped '/) {
            # (a Python test's own words)
            found = line
            sub(/^.*skipped '/, "", found)
            sub(/'$/, "", found)
        }
    }
    close(lasttest)
    return found == "" ? "(it gave no reason)" : found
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
        print "failed " failed[i]
    for (i = 1; i <= s; ++i)
        print "skipped " skipped[i] ": " why(skipped[i])
}
