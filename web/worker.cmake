# Writes the page's service worker, sw.js, into FOLDER from TEMPLATE: its cache is named for the
# version and the page's files' contents, so that another build is another worker.
#   cmake -DTEMPLATE=sw.js.in -DFOLDER=... -DVERSION=... -DFILES="a;b;..." -P worker.cmake
set(contents "")
set(quoted "")
foreach(file IN LISTS FILES)
    file(SHA256 ${FOLDER}/${file} sum)
    string(APPEND contents "${file} ${sum}\n")
    list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING ${digest} 0 12 digest)
set(ZROUT_CACHE "zrout-${VERSION}-${digest}")
list(JOIN quoted ", " ZROUT_FILES)
set(ZROUT_FILES "'./', ${ZROUT_FILES}")
configure_file(${TEMPLATE} ${FOLDER}/sw.js @ONLY)
