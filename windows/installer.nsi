; The game's installer for Windows (NSIS), made by scripts/build-windows.sh, which defines
; GAME (the game's folder), INSTALLED (the list of what the uninstaller removes, made from
; that folder), VERSION and OUT. It installs for the player alone, into
; %LOCALAPPDATA%\Programs\Lanzette, as Windows has per-user programs installed: the game
; writes nothing beside itself, so it needs no administrator and asks for none. A shortcut
; goes into the player's Start menu, and the uninstaller into the player's Add/Remove
; Programs; it removes what the installer put there, and the settings in %APPDATA%\Lanzette
; only when the player says so.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lanzette"
!define SHORTCUT "$SMPROGRAMS\ランツェット.lnk"

Name "$(GAME_NAME)"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\Lanzette"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!define MUI_FINISHPAGE_RUN "$INSTDIR\lanzette.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the one for a Windows in neither language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString GAME_NAME ${LANG_ENGLISH} "Lanzette"
LangString GAME_NAME ${LANG_JAPANESE} "ランツェット"
LangString REMOVE_SETTINGS ${LANG_ENGLISH} "Also remove your settings (window size, full screen, mute)?"
LangString REMOVE_SETTINGS ${LANG_JAPANESE} "設定（ウィンドウの大きさ、全画面、ミュート）も削除しますか？"

Section
    SetOutPath "$INSTDIR"
    File /r "${GAME}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\lanzette.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "ランツェット (Lanzette)"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    ; Its window goes when it is done: nothing is left to say.
    SetAutoClose true
    ; Each file and folder that the installer made, and no other: a folder that holds
    ; anything else stays.
    !include "${INSTALLED}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "${SHORTCUT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    IfSilent done
    MessageBox MB_YESNO|MB_DEFBUTTON2 "$(REMOVE_SETTINGS)" IDNO done
    Delete "$APPDATA\Lanzette\settings.ini"
    RMDir "$APPDATA\Lanzette"
    done:
SectionEnd
