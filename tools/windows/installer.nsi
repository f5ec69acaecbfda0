# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
# The Windows installer, quenzal-<version>-setup.exe, made by tools/windows/package with makensis:
#   makensis -DVERSION=1.0.0 -DVERSION4=1.0.0.0 -DINSTALL_FILES=… -DUNINSTALL_FILES=…
#            -DICON=… -DPICTURES=… -DOUTFILE=… installer.nsi
# PICTURES is the folder of tools/windows/draw-installer-pictures: the welcome and finish pages'
# picture and the header picture, each at 100 % and 200 %.
# INSTALL_FILES and UNINSTALL_FILES are lists of File and Delete commands that the packaging
# writes from the folder it also zips, so the installer ships exactly the zip's files.
#
# Per user, without administrator rights, into %LOCALAPPDATA%\Programs\Quenzal; a Start-menu
# shortcut, a desktop shortcut only when asked for (the choice ticked when there is one already);
# an entry in Settings → Apps. While the program runs from there, the installer says so at once,
# before its first page, and again before it installs. /S installs and
# uninstalls silently. Installing over an earlier build first lets that build's own uninstaller
# take away what it installed, so no file of it stays behind.
#
# An NSIS uninstaller started without _?= copies itself into the temporary folder, starts that
# copy and ends at once with exit code 0, before any of our code runs: it could not refuse with
# an exit code of its own, and the copy would stay in the temporary folder. So the entry's
# UninstallString and QuietUninstallString start it in place (_?=), where it refuses while the
# program runs and otherwise hands over to a copy of its own that leaves nothing behind
# (un.HandOver).

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS Win10
SetCompressor /SOLID lzma
SetCompressorDictSize 32
CRCCheck on

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include WordFunc.nsh

!define PRODUCT Quenzal
!define PUBLISHER "The Quenzal developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quenzal"
!define UNINSTALLER "uninstall.exe"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quenzal"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
# Our own pictures, drawn for 100 %; PictureForScaling swaps in those drawn for 200 %.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${PICTURES}\wizard.bmp"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${PICTURES}\header.bmp"
!define MUI_CUSTOMFUNCTION_GUIINIT PicturesForScaling
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.PicturesForScaling
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\quenzal.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION4}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION4}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "Copyright © ${PUBLISHER}, MIT 许可证"

# Exit codes of a silent run that could not go on.
!define EXIT_PROGRAM_RUNNING 3
!define EXIT_EARLIER_BUILD_STAYED 4

# Sets $R0 to 1 while a quenzal.exe from $INSTDIR runs, else to 0. Another copy, from the zip
# for instance, holds none of our files and does not count.
!macro FindRunningProgram un
Function ${un}FindRunningProgram
    Push $0
    Push $1
    Push $2
    Push $3
    Push $4
    Push $5
    StrCpy $R0 0
    System::Alloc 16384
    Pop $0
    System::Call "kernel32::K32EnumProcesses(p r0, i 16384, *i .r1) i .r2"
    ${If} $2 <> 0
        IntOp $1 $1 / 4
        ${For} $2 0 $1
            ${IfThen} $2 = $1 ${|} ${Break} ${|}
            IntOp $3 $2 * 4
            IntPtrOp $3 $0 + $3
            System::Call "*$3(i .r4)"
            # PROCESS_QUERY_LIMITED_INFORMATION
            System::Call "kernel32::OpenProcess(i 0x1000, i 0, i r4) p .r4"
            ${If} $4 P<> 0
                System::Call "kernel32::QueryFullProcessImageNameW(p r4, i 0, w .r5, *i ${NSIS_MAX_STRLEN}) i .r3"
                System::Call "kernel32::CloseHandle(p r4)"
                # StrCmp ignores case, as Windows does in paths.
                ${If} $3 <> 0
                ${AndIf} $5 == "$INSTDIR\quenzal.exe"
                    StrCpy $R0 1
                    ${Break}
                ${EndIf}
            ${EndIf}
        ${Next}
    ${EndIf}
    System::Free $0
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

# Nothing may change while the program runs from here: its files are in use. The user closes it
# and tries again, or gives up; a silent run ends at once with its own exit code.
Function ${un}WaitUntilProgramClosed
    ${Do}
        Call ${un}FindRunningProgram
        ${IfThen} $R0 = 0 ${|} ${Break} ${|}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Quenzal 正在运行。请先关闭它，再点“重试”；点“取消”则不作任何改动。" \
            /SD IDCANCEL IDRETRY retry
        SetErrorLevel ${EXIT_PROGRAM_RUNNING}
        Quit
        retry:
    ${Loop}
FunctionEnd
!macroend
!insertmacro FindRunningProgram ""
!insertmacro FindRunningProgram "un."

Section "Quenzal" SectionProgram
    SectionIn RO
    SetShellVarContext current
    Call WaitUntilProgramClosed

    # An earlier build, wherever it went: its own uninstaller removes exactly its files, its
    # shortcuts and its entry. A desktop shortcut the user had is made again (SectionDesktop,
    # chosen in .onInit).
    ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R2 != ""
    ${AndIf} ${FileExists} "$R2\${UNINSTALLER}"
        # A copy run with _?= does the work itself, so that it has ended when ExecWait returns;
        # run from the folder it removes, it would only hand over to another copy.
        InitPluginsDir
        ClearErrors
        CopyFiles /SILENT "$R2\${UNINSTALLER}" "$PLUGINSDIR\earlier-${UNINSTALLER}"
        ExecWait '"$PLUGINSDIR\earlier-${UNINSTALLER}" /S _?=$R2' $R3
        ${If} ${Errors}
        ${OrIf} $R3 <> 0
            MessageBox MB_OK|MB_ICONSTOP "无法卸载已安装的 Quenzal（$R2）。安装未作任何改动。" /SD IDOK
            SetErrorLevel ${EXIT_EARLIER_BUILD_STAYED}
            Quit
        ${EndIf}
        Delete "$R2\${UNINSTALLER}"
        RMDir "$R2"
    ${EndIf}

    SetOutPath "$INSTDIR"
    !include "${INSTALL_FILES}"
    SetOutPath "$INSTDIR"
    File "/oname=quenzal.ico" "${ICON}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateShortcut "$SMPROGRAMS\Quenzal.lnk" "$INSTDIR\quenzal.exe" "" "$INSTDIR\quenzal.ico" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quenzal.ico"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" _?=$INSTDIR'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    # In KiB, as Settings → Apps reads it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section /o "桌面快捷方式" SectionDesktop
    SetShellVarContext current
    CreateShortcut "$DESKTOP\Quenzal.lnk" "$INSTDIR\quenzal.exe" "" "$INSTDIR\quenzal.ico" 0
SectionEnd

Function .onInit
    SetShellVarContext current
    # Before the first page: a user who would only learn at the end that the program must be
    # closed first has answered every page for nothing.
    Call WaitUntilProgramClosed
    # A re-install makes the desktop shortcut again that the user already has.
    ${If} ${FileExists} "$DESKTOP\Quenzal.lnk"
        !insertmacro SelectSection ${SectionDesktop}
    ${EndIf}
FunctionEnd

# The pictures drawn for 200 % from 150 % on, where those for 100 % would be stretched blurry.
# The pages load the welcome picture when they are shown, after this; the header is loaded
# already and is loaded again.
!macro PicturesForScaling un
Function ${un}PicturesForScaling
    Push $0
    Push $1
    System::Call "user32::GetDC(p 0) p .r0"
    System::Call "gdi32::GetDeviceCaps(p r0, i 88) i .r1" # LOGPIXELSX
    System::Call "user32::ReleaseDC(p 0, p r0)"
    ${If} $1 >= 144
        !if "${un}" == ""
            File "/oname=$PLUGINSDIR\modern-wizard.bmp" "${PICTURES}\wizard-200.bmp"
        !endif
        File "/oname=$PLUGINSDIR\modern-header.bmp" "${PICTURES}\header-200.bmp"
        SetBrandingImage /IMGID=1046 /RESIZETOFIT "$PLUGINSDIR\modern-header.bmp"
    ${EndIf}
    Pop $1
    Pop $0
FunctionEnd
!macroend
!insertmacro PicturesForScaling ""
!insertmacro PicturesForScaling "un."

Section "Uninstall"
    SetShellVarContext current
    Call un.WaitUntilProgramClosed
    Delete "$SMPROGRAMS\Quenzal.lnk"
    Delete "$DESKTOP\Quenzal.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    !include "${UNINSTALL_FILES}"
    Delete "$INSTDIR\quenzal.ico"
    # The installed uninstaller that handed over to us may take a moment to end and let go of
    # its file. Were we that file after all (run in place, the folder named otherwise than in
    # the entry), Windows removes it at the next restart.
    StrCpy $R1 0
    ${Do}
        ClearErrors
        Delete "$INSTDIR\${UNINSTALLER}"
        ${IfNot} ${Errors}
        ${OrIf} $R1 >= 50
            ${Break}
        ${EndIf}
        Sleep 100
        IntOp $R1 $R1 + 1
    ${Loop}
    Delete /REBOOTOK "$INSTDIR\${UNINSTALLER}"
    # Only when empty: whatever the user put there stays.
    RMDir "$INSTDIR"
SectionEnd

# Sets $R0 to 1 when this is the installed uninstaller itself, run in place with _?=.
Function un.RunsInPlace
    Push $0
    Push $1
    StrCpy $R0 0
    ${If} $EXEPATH == "$INSTDIR\${UNINSTALLER}"
        StrCpy $R0 1
    ${Else}
        # The same file named in short (8.3) form.
        GetFullPathName /SHORT $0 "$EXEPATH"
        GetFullPathName /SHORT $1 "$INSTDIR\${UNINSTALLER}"
        ${If} $0 != ""
        ${AndIf} $0 == $1
            StrCpy $R0 1
        ${EndIf}
    ${EndIf}
    Pop $1
    Pop $0
FunctionEnd

# Sets $R0 to 1 when this is NSIS's own copy of the uninstaller, which it makes in a folder
# ~nsu….tmp of the temporary folder and starts there when uninstall.exe is started without _?=
# (from Explorer, say).
Function un.IsNsisCopy
    Push $0
    StrCpy $R0 0
    ${GetFileName} "$EXEDIR" $0
    ${If} $0 != ""
        StrCpy $0 $0 4
        ${IfThen} $0 == "~nsu" ${|} StrCpy $R0 1 ${|}
    ${EndIf}
    Pop $0
FunctionEnd

# Hands the work over to a copy of this uninstaller in a folder of its own in the temporary
# folder, started with _?= so that it does the work itself: only a program from outside can
# delete the installed one. cmd (hidden) starts it, waits for it and then removes its folder,
# and NSIS's own copy when this is it: nothing is left in the temporary folder, with no rights
# beyond the user's. (NSIS leaves its copy to Windows to delete at the next restart, which
# Windows does only for an administrator.) Sets $R0 to 1 when the copy was started.
Function un.HandOver
    Push $0
    Push $1
    Push $2
    Push $3
    StrCpy $R0 0
    GetTempFileName $0
    Delete $0
    CreateDirectory $0
    ClearErrors
    CopyFiles /SILENT "$EXEPATH" "$0\${UNINSTALLER}"
    ${IfNot} ${Errors}
        # The arguments it was given; NSIS takes _?= off them.
        ${GetParameters} $1
        StrCpy $2 'rd /s /q "$0"'
        Call un.IsNsisCopy
        ${If} $R0 = 1
            StrCpy $2 '$2 & rd /s /q "$EXEDIR"'
        ${EndIf}
        # _?= takes no quotes: what cmd reads as its own there is escaped.
        ${WordReplace} "$INSTDIR" "^" "^^" "+" $3
        ${WordReplace} "$3" "&" "^&" "+" $3
        # The working folder cmd and the copy inherit: not the one the copy removes.
        SetOutPath "$TEMP"
        ClearErrors
        ExecShell "open" "$SYSDIR\cmd.exe" \
            '/d /s /c "start "" /wait "$0\${UNINSTALLER}" $1 _?=$3 & $2"' SW_HIDE
        ${IfNot} ${Errors}
            StrCpy $R0 1
        ${EndIf}
    ${EndIf}
    ${If} $R0 = 0
        RMDir /r $0
    ${EndIf}
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

Function un.onInit
    SetShellVarContext current
    Call un.RunsInPlace
    ${IfThen} $R0 = 0 ${|} Call un.IsNsisCopy ${|}
    ${If} $R0 = 1
        # Refused here, the caller sees the exit code (with _?=). Otherwise a copy does the work.
        Call un.WaitUntilProgramClosed
        Call un.HandOver
        ${If} $R0 = 1
            SetErrorLevel 0
        ${Else}
            MessageBox MB_OK|MB_ICONSTOP "无法启动卸载程序。未作任何改动。" /SD IDOK
            SetErrorLevel 2
        ${EndIf}
        Quit
    ${EndIf}
FunctionEnd
