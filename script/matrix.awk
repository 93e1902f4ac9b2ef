# The matrix of the cases every window plays (tests/cases): a row for each case, a column for
# each platform, from the outcome files that the platforms' drivers wrote (ARTIFACTS/cases/
# PLATFORM.txt, or PLATFORM.LANGUAGE.txt, lines "NAME pass|fail|skip WHY"); then why each case
# that did not pass did not.
FNR == 1 {
    platform = FILENAME
    sub(/.*\//, "", platform)
    sub(/\.txt$/, "", platform)
    sub(/\.(cs|en)$/, "", platform)
    if (!(platform in column)) {
        column[platform] = ++columns
        platforms[columns] = platform
    }
}
{
    name = $1
    if (!(name in row)) {
        row[name] = ++rows
        names[rows] = name
        if (length(name) > width)
            width = length(name)
    }
    outcome[name, platform] = $2
    why = $0
    sub(/^[^ ]* [^ ]* ?/, "", why)
    if ($2 != "pass")
        reasons[++notes] = $2 " " name " on " platform ": " why
}
END {
    if (!rows)
        exit
    line = sprintf("%-" width "s", "case")
    for (c = 1; c <= columns; ++c)
        line = line "  " platforms[c]
    print line
    for (r = 1; r <= rows; ++r) {
        line = sprintf("%-" width "s", names[r])
        for (c = 1; c <= columns; ++c) {
            cell = outcome[names[r], platforms[c]]
            cell = cell == "" ? "-" : cell == "fail" ? "FAIL" : cell
            line = line "  " sprintf("%-" length(platforms[c]) "s", cell)
        }
        print line
    }
    for (n = 1; n <= notes; ++n)
        print "  " reasons[n]
}
