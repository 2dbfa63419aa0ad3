#!/bin/bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that every DLL an executable or DLL of a Windows program folder imports is either in the
# folder (beside the executables) or one of Windows' own DLLs. Prints each missing import with the
# files that need it and fails.
#
#   tools/windows/check-imports.sh PROGRAM_FOLDER
set -euo pipefail

DIR=${1:?usage: check-imports.sh PROGRAM_FOLDER}
OBJDUMP=x86_64-w64-mingw32-objdump

# DLLs every supported Windows (10 and later) has in System32. Lower case.
SYSTEM="advapi32 authz bcrypt cfgmgr32 comctl32 comdlg32 crypt32 d2d1 d3d11 d3d12 d3d9 d3dcompiler_47
dnsapi dwmapi dwrite dxgi dxva2 evr gdi32 gdiplus imm32 iphlpapi kernel32 mf mfplat mfreadwrite mpr
msimg32 msvcrt ncrypt netapi32 normaliz ntdll ole32 oleaut32 opengl32 powrprof propsys rpcrt4
runtimeobject secur32 setupapi shcore shell32 shlwapi user32 userenv uxtheme version winhttp wininet
winmm winspool.drv wldap32 ws2_32 wtsapi32 mfcore ksuser avrt mmdevapi dbghelp psapi"

is_system() {
    local name=${1,,}
    name=${name%.dll}
    case "$name" in api-ms-win-*|ext-ms-win-*) return 0;; esac
    for s in $SYSTEM; do [ "$name" = "$s" ] && return 0; done
    return 1
}

declare -A shipped=()
while IFS= read -r f; do shipped[$(basename "${f,,}")]=1; done < <(find "$DIR" -maxdepth 1 -iname '*.dll')

missing=0
checked=0
while IFS= read -r f; do
    checked=$((checked + 1))
    for dll in $($OBJDUMP -p "$f" | sed -n 's/^\s*DLL Name: //p'); do
        if [ -z "${shipped[${dll,,}]:-}" ] && ! is_system "$dll"; then
            echo "MISSING: $dll (imported by ${f#"$DIR"/})"
            missing=$((missing + 1))
        fi
    done
done < <(find "$DIR" -iname '*.exe' -o -iname '*.dll')

if [ $missing -gt 0 ]; then
    echo "check-imports: $missing import(s) neither shipped nor part of Windows" >&2
    exit 1
fi
echo "check-imports: all imports of $checked files are shipped or Windows' own"
