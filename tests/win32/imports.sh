# lagoon.scr is a 32-bit GUI executable that imports only DLLs every Windows has; DirectDraw,
# DirectSound, MPR.DLL and PASSWORD.CPL are loaded at run time and must not appear here, and
# the imaging component (windowscodecs.dll, missing before XP SP3) is reached through COM.
source "$LAGOON_WINE_ENV"

dump=$(i686-w64-mingw32-objdump -p "$LAGOON_SCR") || {
  test_fail imports "objdump could not read $LAGOON_SCR"
  exit 1
}

if grep -q 'file format pei-i386' <<<"$dump" && grep -q 'Magic.*(PE32)' <<<"$dump"; then
  test_pass imports.pe32-i386
else
  test_fail imports.pe32-i386 "not a PE32 for i386"
fi
if grep -q 'Subsystem.*(Windows GUI)' <<<"$dump"; then
  test_pass imports.gui-subsystem
else
  test_fail imports.gui-subsystem "not a GUI executable"
fi

bad=()
while read -r dll; do
  case "${dll,,}" in
  kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | ole32.dll | oleaut32.dll | \
    comctl32.dll | comdlg32.dll | winmm.dll | msvcrt.dll | version.dll) ;;
  *) bad+=("$dll") ;;
  esac
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
if [ ${#bad[@]} -eq 0 ]; then
  test_pass imports.system-dlls-only
else
  test_fail imports.system-dlls-only "imports ${bad[*]}"
fi
