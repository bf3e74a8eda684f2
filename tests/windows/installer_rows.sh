#!/usr/bin/env bash
# The installer under Wine with the stand-in program: a fresh install, an upgrade over it and an
# uninstall, each checked on disk and in the registry as Windows would leave them.
# Usage: installer_rows.sh <wine64> <installer.exe> <project.nsi> <product name> <app id>
# WINEPREFIX names a prefix of our own; it is cleaned of a former run's traces first.
set -uo pipefail
wine=$1 installer=$2 nsi=$3 product=$4 app_id=$5
: "${WINEPREFIX:?set WINEPREFIX}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
unset DISPLAY WAYLAND_DISPLAY

profile="$WINEPREFIX/drive_c/users/$(id -un)"
install_dir="$profile/AppData/Local/Programs/$product"
install_dir_win="C:\\users\\$(id -un)\\AppData\\Local\\Programs\\$product"
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$product.lnk"
data_dir="$profile/AppData/Roaming/$app_id"
exe=velmirana-fm-desktop.exe
windows_key='HKCU\Software\Microsoft\Windows\CurrentVersion'
uninstall_key="$windows_key\\Uninstall\\$product"
machine_uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"
run_key="$windows_key\\Run"
approved_key="$windows_key\\Explorer\\StartupApproved\\Run"

passed=0
failed=0
row() {  # row <name> <command...>: one line per row, the failing command's words with it
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok     $name"
  else
    failed=$((failed + 1))
    echo "FAILED $name (${*})"
  fi
}

reg_value() {  # reg_value <key> <name>: the value's data, nothing and status 1 when it is absent
  "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" 'index($0, "    " name "    ") == 1 { sub(/^    [^ ].*    REG_[A-Z_]+    /, ""); print; found = 1 }
                      END { exit !found }'
}
has_value() { reg_value "$1" "$2" >/dev/null; }
no_value() { ! has_value "$1" "$2"; }
value_is() { [ "$(reg_value "$1" "$2")" = "$3" ]; }
no_key() { ! "$wine" reg query "$1" >/dev/null 2>&1; }
gone() { [ ! -e "$1" ]; }
# A shortcut holds its target's full path as UTF-16 text.
shortcut_targets() { [ -f "$shortcut" ] && strings -el "$shortcut" | grep -qF "$1"; }
# The stand-in player started at login, and the engine's helper it starts, as Wine runs them.
player_runs() { pgrep -f "$exe --hidden" >/dev/null; }
helper_runs() { pgrep -f 'QtWebEngineProcess\.exe' >/dev/null; }
start_player() {
  "$wine" "$install_dir/$exe" --hidden >/dev/null 2>&1 &
  for _ in $(seq 60); do helper_runs && return 0; sleep 1; done
  return 1
}
ended_within() {  # ended_within <seconds>: neither the player nor its helper runs by then
  for _ in $(seq "$1"); do ! player_runs && ! helper_runs && return 0; sleep 1; done
  return 1
}
gone_within() {  # gone_within <seconds> <path>
  for _ in $(seq "$1"); do [ ! -e "$2" ] && return 0; sleep 1; done
  return 1
}


# Away from the build folder, where Wine would also find the stand-in's DLL.
cd /

# A former run's traces.
"$wine" reg delete "$uninstall_key" /f >/dev/null 2>&1
"$wine" reg delete "$machine_uninstall_key" /f >/dev/null 2>&1
"$wine" reg delete "$run_key" /v "$product" /f >/dev/null 2>&1
"$wine" reg delete "$approved_key" /v "$product" /f >/dev/null 2>&1
rm -rf "$install_dir" "$shortcut" "$data_dir"
# Wine tells programs it is Windows 7 unless told otherwise: here, a Windows 10 the player runs on.
as_windows() { "$wine" reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >/dev/null; }
as_windows win10

# Refused: a Windows older than 10 1809 (Wine told to be Windows 8.1), and an earlier
# installation for all users, which would stay beside this one with a second shortcut.
as_windows win81
"$wine" "$installer" /S
row "refused: Windows 8.1, with exit code 3" test $? -eq 3
row "refused: Windows 8.1, nothing installed" gone "$install_dir"
as_windows win10
"$wine" reg add "$machine_uninstall_key" /v UninstallString \
  /d '"C:\Program Files\Earlier\Uninstall.exe"' /f >/dev/null
"$wine" "$installer" /S
row "refused: installed for all users, with exit code 4" test $? -eq 4
row "refused: installed for all users, nothing installed" gone "$install_dir"
"$wine" reg delete "$machine_uninstall_key" /f >/dev/null

# A fresh install. Wine keeps no shortcut properties, so the AppUserModelID is seen being
# written to the shortcut's property store in Wine's trace, with the id the template is given.
trace=$(WINEDEBUG=fixme+shell "$wine" "$installer" /S 2>&1)
row "install: silent install succeeds" test $? -eq 0
row "install: the program in %LOCALAPPDATA%\\Programs\\$product" test -f "$install_dir/$exe"
row "install: the program's DLL beside it" test -f "$install_dir/libstand_in_runtime.dll"
row "install: the uninstaller beside it" test -f "$install_dir/Uninstall.exe"
row "install: the installed program starts" "$wine" "$install_dir/$exe"
row "shortcut: in the user's Start menu, at the installed program" \
  shortcut_targets "$install_dir_win\\$exe"
row "shortcut: its AppUserModelID property is written" grep -q 'propertystore_SetValue' <<<"$trace"
row "shortcut: the AppUserModelID is the program's" \
  grep -qxF "!define APP_ID \"$app_id\"" "$nsi"
row "entry: HKCU uninstall entry names the product" value_is "$uninstall_key" DisplayName "$product"
row "entry: with the install folder" value_is "$uninstall_key" InstallLocation "$install_dir_win"
row "entry: with the uninstaller" \
  value_is "$uninstall_key" UninstallString "\"$install_dir_win\\Uninstall.exe\""
row "entry: none for all users (HKLM)" no_key "$machine_uninstall_key"

# The listener turned start-at-login on (and Task Manager recorded it), and has data.
run_command="\"$install_dir_win\\$exe\" --hidden"
"$wine" reg add "$run_key" /v "$product" /d "$run_command" /f >/dev/null
"$wine" reg add "$approved_key" /v "$product" /t REG_BINARY /d 020000000000000000000000 /f >/dev/null
mkdir -p "$data_dir" && echo '{}' >"$data_dir/storage.json"

"$wine" "$installer" /S
row "upgrade: silent install over it succeeds" test $? -eq 0
row "upgrade: the program is still there" test -f "$install_dir/$exe"
row "upgrade: the shortcut is still there" shortcut_targets "$install_dir_win\\$exe"
row "upgrade: start-at-login kept" value_is "$run_key" "$product" "$run_command"
row "upgrade: Task Manager's start-up entry kept" has_value "$approved_key" "$product"
row "upgrade: the uninstall entry kept" value_is "$uninstall_key" InstallLocation "$install_dir_win"

# The player runs (started at login, with the engine's helper, which ends a moment after it)
# while an upgrade comes: the installer has it quit, waits for its files and replaces them. Wine,
# like Windows, refuses to open a running program's file for writing (a sharing violation).
start_player
row "running: the player and the engine's helper run" helper_runs
"$wine" "$installer" /S
row "upgrade while it runs: silent install succeeds" test $? -eq 0
row "upgrade while it runs: the player and its helper ended" ended_within 30
row "upgrade while it runs: the program is in place" test -f "$install_dir/$exe"
row "upgrade while it runs: the engine's helper is in place" \
  test -f "$install_dir/QtWebEngineProcess.exe"
row "upgrade while it runs: start-at-login kept" value_is "$run_key" "$product" "$run_command"

# Uninstalled while it runs. The uninstaller copies itself away and returns at once.
start_player
row "running again: the player and the engine's helper run" helper_runs
"$wine" "$install_dir/Uninstall.exe" /S
row "uninstall while it runs: the install folder removed within 60 s" gone_within 60 "$install_dir"
row "uninstall while it runs: the player and its helper ended" ended_within 30
# Wine's last process ends; a player that never quit is ended with the prefix's other processes.
timeout 120 "$(dirname "$wine")/wineserver" -w || "$(dirname "$wine")/wineserver" -k
row "uninstall: the shortcut removed" gone "$shortcut"
row "uninstall: the uninstall entry removed" no_key "$uninstall_key"
row "uninstall: start-at-login removed" no_value "$run_key" "$product"
row "uninstall: Task Manager's start-up entry removed" no_value "$approved_key" "$product"
row "uninstall: the listener's data kept" test -f "$data_dir/storage.json"

echo "installer: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
