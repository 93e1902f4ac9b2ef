; The per-user installer: no administrator rights, the program in
; %LOCALAPPDATA%\Programs\zrout, a Start-menu shortcut, and an uninstaller that Windows lists
; under Apps and removes all of it. /S installs and uninstalls without a word. It speaks Czech
; or English, as Windows does. An installed game is upgraded where it is. Neither the installer
; nor the uninstaller touches a game that is running: they ask for it to be closed, and with /S
; they stop with status 2, nothing changed.
;   makensis -DVERSION=... -DDIST=<folder of zrout.exe, LICENSE.txt, README.txt> -DICON=...
;            -DSIZE_KB=... -DOUT=...
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
; drawn at the screen's own resolution, not stretched as a picture at 125 % and more
ManifestDPIAware true
Name "zrout"
OutFile "${OUT}"
BrandingText " "
InstallDir "$LOCALAPPDATA\Programs\zrout"
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "zrout"
VIAddVersionKey /LANG=0 "FileDescription" "zrout setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "zrout developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT licence"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\zrout"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

; (the first is what a Windows in neither language gets)
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Czech.nlf"
LangString running ${LANG_ENGLISH} "zrout is running. Close the game, then choose Retry."
LangString running ${LANG_CZECH} "Hra zrout běží. Zavřete ji a zvolte Opakovat."

; Waits until the installed game can be replaced or removed: while it runs, Windows keeps its
; program open and refuses to write it.
!macro WaitForTheGame UN
Function ${UN}waitForTheGame
    retry:
    IfFileExists "$INSTDIR\zrout.exe" 0 closed
    ClearErrors
    FileOpen $0 "$INSTDIR\zrout.exe" a
    IfErrors 0 writable
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(running)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Abort
    writable:
    FileClose $0
    closed:
FunctionEnd
!macroend
!insertmacro WaitForTheGame ""
!insertmacro WaitForTheGame "un."

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
    SetShellVarContext current
    Call waitForTheGame
    SetOutPath "$INSTDIR"
    File "${DIST}/zrout.exe"
    File "${DIST}/LICENSE.txt"
    File "${DIST}/README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\zrout.lnk" "$INSTDIR\zrout.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "zrout"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "zrout developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zrout.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; in KiB, as Windows shows it
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Call un.waitForTheGame
    Delete "$SMPROGRAMS\zrout.lnk"
    Delete "$INSTDIR\zrout.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
