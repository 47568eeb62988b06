# A full disk while the player unpacks: /S and /C show one message that names the file and
# gives the system's reason, and nothing of the unpacking stays behind. The Windows temporary
# folder becomes a small memory file system for the test, which needs root (as on CI).
source "$LAGOON_ROOT/tests/win32/lib/fixtures.sh"

temp=$(wine_temp_dir)
head -c 600000 /dev/urandom >big.bin
saver=$(make_saver fulldisk --entry Big.jpg big.bin)
if ! mount -t tmpfs -o size=256k lagoon-full-disk "$temp" 2>mount.txt; then
  echo "fulldisk: no small file system could be mounted over the temporary folder" \
    "($(cat mount.txt)); the full disk is tested on Linux only (WriteError tests)"
  exit 0
fi
unmount() { umount "$temp" 2>/dev/null || umount -l "$temp"; }
trap 'unmount; wine_env_down' EXIT

# Wine words ERROR_DISK_FULL as "Disk full." (Windows: "There is not enough space on the disk.").
for mode in /s /c; do
  wintest "fulldisk.${mode#/}-says-why" msgbox --text-prefix "cannot write C:\\" \
    --text-has "QvFiles.res: Disk full." \
    --temp-stem fulldisk --temp-after gone --exit 1 -- "$saver" "$mode"
done
left=$(find "$temp" -mindepth 1 | head -5)
if [ -z "$left" ]; then
  test_pass fulldisk.nothing-left-behind
else
  test_fail fulldisk.nothing-left-behind "left: $left"
fi
