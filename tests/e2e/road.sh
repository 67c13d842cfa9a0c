#!/usr/bin/env bash
# Walks one whole road through the program in a real X session, as a person
# would, with the pointer and the keyboard: the splash, a new table of four
# teams set up with the keyboard alone, their names, three matches, a sort, the
# statistics with a perspective answer, saving, clearing, reopening, Ctrl+S
# after an open with the file and the unsaved mark in the title, a recent
# table reopened, exporting and the print preview, the cross table printed
# into a PDF file, then a name pasted with a line break, an exit declined, a
# save onto a full disk, a four-digit goal cell, a minimised dialog, the
# champion, a calendar composed and its first fixture played, the statistics
# by the calendar, and an exit whose question saves first. On the way every
# dialog is tried with the main window's access keys. The saved and exported
# files are compared byte for byte with tests/e2e/expected/, and a screenshot
# of every window goes to the folder given as the second argument.
#
# usage: road.sh <velmar binary> [screenshot folder]
set -euo pipefail
# The windows are found by their Russian titles. Without a UTF-8 locale the
# program writes its legacy window title as raw bytes that xdotool cannot
# match, and xdotool cannot type the Cyrillic texts.
export LC_ALL=C.UTF-8

program="$(realpath "$1")"
# The about window's title carries the version the program reports.
version="$("$program" --version | awk '{print $2}')"
[ -n "$version" ] || { echo "road: the program does not report its version" >&2; exit 1; }
here="$(cd "$(dirname "$0")" && pwd)"
shots="$(realpath -m "${2:-$here/../../docs/screenshots}")"
work="$(mktemp -d)"
mkdir -p "$shots"

cleanup() {
  kill "${velmar:-}" "${wm:-}" "${xvfb:-}" 2>/dev/null || true
  umount "$work/disk" 2>/dev/null || true
  [ -z "${xvfb:-}" ] || wait "$xvfb" 2>/dev/null || true
  [ -n "${ROAD_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
source "$here/xsession.sh"
start_x_session road "$work"

fail() { echo "road: $* (display $DISPLAY)" >&2; exit 1; }

# Where each window places its named controls, as the windows themselves
# report it (controlplaces, built beside the program with the same library):
# "window control x y width height", in twips on the window's surface.
places="$(dirname "$program")/controlplaces"
"$places" >"$work/places" 2>/dev/null || fail "$places does not list the controls"
place() {
  awk -v w="$1" -v c="$2" '$1 == w && $2 == c {print $3, $4, $5, $6; found = 1} END {exit !found}' \
    "$work/places" || fail "no control $2 in $1"
}
# The height of a window's surface, in twips, as the window is built.
surface() { local at; at=$(place "$1" surface) && echo "${at##* }"; }
# Clicks a named control of a window; $3 is the mouse button, 1 if not given.
press() { local at; at=$(place "$1" "$2") && click $at "${3:-1}"; }
# Replaces the text of a named field of a window.
fill() { local at; at=$(place "$1" "$2") && enter $at "$3"; }

# Waits until a window of that exact name is shown and placed by the window
# manager (which then marks it with its frame), and prints its id.
# (xdotool ends with an X error when a window, a menu closing for one, goes
# while it looks: it is asked again.)
window() {
  local id=""
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window «$1»"
  managed "$id"
  echo "$id"
}

managed() {
  for _ in $(seq 400); do
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -e '=' >/dev/null && return 0
    sleep 0.05
  done
  fail "window $1 was never placed"
}

# Waits until no window of that exact name is shown.
gone() {
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  fail "window «$1» is still open"
}

# The surface of a window, the area its controls are placed on, lies at the
# bottom of the window; its height in twips gives the offset of its top.
origin() {
  local id=$1 surface=$2 info
  info=$(xwininfo -id "$id")
  X0=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  local top height
  top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  height=$(awk '/Height:/ {print $2}' <<<"$info")
  Y0=$((top + height - (surface + 7) / 15))
}

# Clicks a control given by its place and size in twips on the surface, with
# the mouse button $5 (1 if not given).
click() {
  local x=$(( X0 + ($1 + $3 / 2) / 15 )) y=$(( Y0 + ($2 + $4 / 2) / 15 ))
  xdotool mousemove --sync "$x" "$y" click "${5:-1}"
}

# Replaces the text of a line edit with the given text.
enter() {
  click "$1" "$2" "$3" "$4"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 15 "$5"
}

shot() {
  import -window "$1" -frame "$shots/$2.png" 2>/dev/null || import -window "$1" "$shots/$2.png"
}

wait_file() {
  for _ in $(seq 200); do [ -s "$1" ] && return 0; sleep 0.05; done
  fail "no file $1"
}

focused_other() { # waits for a focused window of that name other than the main one
  for _ in $(seq 200); do
    local id
    id=$(xdotool getwindowfocus 2>/dev/null) || true
    if [ -n "$id" ] && [ "$id" != "$main" ] && [ "$(xdotool getwindowname "$id")" = "$1" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  fail "no focused window «$1» beside the main one"
}

# Waits until the only window of the program named "Вельмар" is the main one.
question_gone() {
  for _ in $(seq 200); do xdotool search --onlyvisible --name "^Вельмар\$" | grep -v "^$main\$" >/dev/null || return 0; sleep 0.05; done
  fail "the question stays open"
}

# Keyboard layouts: Latin first for typing paths and Latin shortcuts, Russian
# first for the access keys as a Russian user presses them.
latin() { setxkbmap -layout us,ru; }
russian() { setxkbmap -layout ru,us; }

# The windows of the program that are shown, as a sorted list of ids. A
# window that closes while xdotool looks at it makes xdotool fail; it is not
# listed then.
shown() { { xdotool search --onlyvisible --class velmar 2>/dev/null || true; } | sort | tr '\n' ' '; }

# Waits until a menu has dropped down, a window of the program beside those
# listed in $1 (as `shown` lists them), and prints its id.
dropped() {
  local popup
  for _ in $(seq 200); do
    popup=$(comm -13 <(tr ' ' '\n' <<<"$1" | sort) <(shown | tr ' ' '\n' | sort) | head -n 1)
    if [ -n "$popup" ] && xwininfo -id "$popup" 2>/dev/null | grep IsViewable >/dev/null; then
      echo "$popup"
      return 0
    fi
    sleep 0.05
  done
  fail "no menu dropped down"
}

# The top left corner of a window on the screen, into X0 and Y0.
corner() {
  local info
  info=$(xwininfo -id "$1")
  X0=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  Y0=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
}

# Chooses a command of the main window with the pointer, by the names of its
# menu and of its item as controlplaces lists them ("mnufile" "mnus"): the
# menu's title is clicked, and the item once the menu has dropped down.
choose() {
  local x0=$X0 y0=$Y0 before popup
  corner "$main"
  before=$(shown)
  press menu "$1"
  popup=$(dropped "$before")
  corner "$popup"
  press "$1" "$2"
  X0=$x0 Y0=$y0
}

# Chooses a command of the main window with the keyboard, as a user with a
# Russian layout does: Alt and the menu's access key drop the menu down, and
# the item's access key chooses the command ("Cyrillic_ef" "Cyrillic_pe").
access() {
  local before
  russian
  before=$(shown)
  xdotool key "alt+$1"
  dropped "$before" >/dev/null
  xdotool key "$2"
  latin
}

# Presses each of the main window's access keys in the active dialog, except
# those given after its name (keys of the dialog's own): none of them may
# reach the main window (no window opens or closes, no menu drops down). The
# grid is checked later, by the files saved from it.
main_keys_stay_home() {
  local name=$1 before
  shift
  russian
  before=$(shown)
  for key in Cyrillic_o Cyrillic_es Cyrillic_em Cyrillic_en Cyrillic_te Cyrillic_ef Cyrillic_pe Cyrillic_u; do
    [[ " $* " == *" $key "* ]] && continue
    [ "$(xdotool getwindowfocus getwindowname)" = "$name" ] || fail "«$name» lost the focus before Alt+$key"
    xdotool key "alt+$key"
    sleep 0.3
    [ "$(shown)" = "$before" ] || fail "Alt+$key in «$name» reached the main window"
  done
  latin
}

# The title-bar buttons a window asks the window manager for, in its Motif
# hints: $2 is the set of minimise (8), maximise (16) and close (32) it must
# ask for exactly. (Openbox draws its buttons whatever a window asks; with a
# fixed size, its maximise does nothing.) A dialog belongs to the main window.
decorated() {
  local hints flags functions
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
  read -r flags functions _ <<<"$hints"
  (( flags & 1 )) || fail "window $1 asks for no particular functions"
  (( (functions & 56) == $2 )) || fail "window $1 asks for the buttons $((functions & 56)), not $2"
  xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "window $1 can be maximised"
  [ "$1" = "$main" ] || xprop -id "$1" WM_TRANSIENT_FOR | grep -q "window id" ||
    fail "window $1 does not belong to the main window"
  return 0
}

# The colour of one pixel of a screenshot, as "r,g,b".
pixel() { convert "$1" -format "%[fx:int(255*u.r)],%[fx:int(255*u.g)],%[fx:int(255*u.b)]" -crop "1x1+$2+$3" info:; }

# A Russian layout beside the Latin one, so that Cyrillic text can be typed.
latin

cd "$work"
# What the program keeps between runs stays in the road's own folder.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
"$program" >"$work/velmar.log" 2>&1 &
velmar=$!

# The splash: a window without a title, white, with the picture.
# It gives way by itself after three seconds: on a busy machine it may be
# gone before it is found or photographed, which is no fault of the program.
splash=$(timeout 20 xdotool search --sync --onlyvisible --class velmar | head -n 1) || fail "no splash"
still_splash() {
  [ "$(xdotool getwindowname "$splash" 2>/dev/null)" = velmar ] &&
    xwininfo -id "$splash" 2>/dev/null | grep IsViewable >/dev/null
}
if still_splash && import -window "$splash" "$work/splash.png" 2>/dev/null && still_splash; then
  cp "$work/splash.png" "$shots/splash.png"
  xdotool mousemove --window "$splash" 20 20 click 1 2>/dev/null || true
else
  echo "road: the splash had given way before its picture was taken" >&2
fi
main=$(window "Вельмар")
xdotool windowactivate --sync "$main"
origin "$main" "$(surface frm1)"
shot "$main" main-empty

# A new table with the keyboard alone: Alt+Ф opens the File menu, whose
# С makes a new table. The dialog opens with the focus on OK; Tab
# walks the whole focus order back to it (the options are one stop, the arrow
# keys move between them), the team count is set on its spinner (4 teams,
# 6 games follow), and Enter presses OK.
decorated "$main" 40
access Cyrillic_ef Cyrillic_es
dialog=$(window "Новая таблица")
decorated "$dialog" 0
main_keys_stay_home "Новая таблица"
russian
xdotool key Tab Tab Tab Left space Tab
xdotool type --delay 15 "Кубок района"
xdotool key Tab
for _ in $(seq 16); do xdotool key Down; done
xdotool key Tab Tab Tab
shot "$dialog" new-table
xdotool key Tab Return
latin

# The team names dialog follows and keeps the focus, also after the moment
# in which the closing dialog could hand it to the main window.
names=$(window "Названия команд")
decorated "$names" 0
sleep 1
[ "$(xdotool getwindowfocus getwindowname)" = "Названия команд" ] || fail "the names dialog lost the focus"
xdotool search --onlyvisible --name "^Новая таблица\$" >/dev/null && fail "the new table dialog stayed open"
russian
for team in Искра Заря Восход Старт; do
  xdotool type --delay 15 "$team"
  xdotool key Tab
done
shot "$names" team-names
# Its own Alt+Д adds, its own Alt+О clears the form only, Alt+З closes.
xdotool key alt+Cyrillic_de
sleep 0.3
xdotool key alt+Cyrillic_o
sleep 0.3
xdotool key alt+Cyrillic_ze
latin
gone "Названия команд"

# Three matches. The main window now has the height of four teams.
main_surface=$(surface frm1/4)
origin "$main" "$main_surface"
press frm1 cmd4
match=$(window "Матч")
origin "$match" "$(surface frm3)"
play() {
  fill frm3 Com1 "$1"
  fill frm3 Com2 "$2"
  fill frm3 txt1 "$3"
  fill frm3 txt2 "$4"
  press frm3 cmd1
}
play "Заря" "Искра" 2 1
play "Восход" "Старт" 0 0
play "Старт" "Искра" 3 0
shot "$match" match
# The scores are emptied after each result: a second press adds the match
# no second time but asks for the score.
press frm3 cmd1
box=$(window "Предупреждение")
for _ in $(seq 200); do
  [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "Предупреждение" ] && break
  sleep 0.05
done
xdotool key KP_Enter
gone "Предупреждение"
match=$(window "Матч")
# A score that is no number is refused; the message belongs to the dialog,
# which stays open when the message is closed.
fill frm3 txt1 "x"
press frm3 cmd1
box=$(window "Предупреждение")
shot "$box" refusal
for _ in $(seq 200); do
  [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "Предупреждение" ] && break
  sleep 0.05
done
xdotool key KP_Enter
gone "Предупреждение"
match=$(window "Матч")
# A typed name is used as typed: "Иск" and "Зар" name no team, so this
# result is refused and changes nothing (a completed name would have put it
# on Искра).
play "Иск" "Зар" 1 0
box=$(window "Предупреждение")
shot "$box" unknown-team
xdotool key KP_Enter
gone "Предупреждение"
match=$(window "Матч")
origin "$match" "$(surface frm3)"
# Escape with Com1's list dropped down closes the list only: the dialog and
# what was typed stay.
fill frm3 Com1 "Заря"
xdotool key alt+Down
sleep 0.5
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name "^Матч\$" >/dev/null || fail "Escape in a dropped-down list closed the match dialog"
decorated "$match" 0
main_keys_stay_home "Матч"
press frm3 cmd3
gone "Матч"

# The first result was in truth a draw, 2:2. With the keyboard alone: Alt+У
# drops "Турнир" down and М opens "Матчи" with the newest match chosen; Home
# chooses the first, Tab goes on from the list past the home team and its
# goals to the away goals, and Alt+И corrects the match as one step.
xdotool windowactivate --sync "$main"
access Cyrillic_u Cyrillic_em
journal=$(window "Матчи")
for _ in $(seq 200); do
  [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "Матчи" ] && break
  sleep 0.05
done
xdotool key ctrl+Home Tab Tab Tab ctrl+a 2
russian
xdotool key alt+Cyrillic_i
latin
sleep 0.5
# Pressed twice by a slip, Alt+И changes nothing more: the match is already 2:2.
russian
xdotool key alt+Cyrillic_i
latin
sleep 0.5
[ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "Матчи" ] ||
  fail "a second Alt+И in «Матчи» did more than nothing"
shot "$journal" matches
decorated "$journal" 0
# Its own keys: Счёт, Тур and Удалить.
main_keys_stay_home "Матчи" Cyrillic_es Cyrillic_te Cyrillic_u
russian
xdotool key alt+Cyrillic_ze
latin
gone "Матчи"

# Sort by the priority, then the statistics with a perspective answer.
origin "$main" "$main_surface"
press frm1 cmd3
shot "$main" main
press frm1 cmd7
stats=$(window "Статистика")
# The window grows with what it shows, so it is worked with the keyboard: the
# focus starts on the list, Tab reaches "Команды", Space chooses it, and
# back on the list Down picks the first team.
xdotool key Tab space shift+Tab Down
shot "$stats" statistics
decorated "$stats" 0
main_keys_stay_home "Статистика"
russian
xdotool key alt+Cyrillic_ze
latin
gone "Статистика"

# Save, clear, reopen, export.
# Saves through the file window: $1 the file type's option (opt1 a table,
# opt2 a text table), $2 the path, $3 a screenshot's name if one is wanted.
save_as() {
  origin "$main" "$main_surface"
  choose mnufile mnus
  files=$(window "Сохранение файла")
  origin "$files" "$(surface frm4)"
  if [ -n "${3:-}" ]; then
    decorated "$files" 32
    # Its own "&Cохранить файл" has the Latin C, on the key of the Cyrillic С.
    main_keys_stay_home "Сохранение файла" Cyrillic_es
  fi
  press frm4 "$1"
  fill frm4 txtf "$2"
  if [ -n "${3:-}" ]; then
    shot "$files" "$3"
    # The dialog grey, at the bare left edge below the buttons.
    [ "$(pixel "$shots/$3.png" 3 $(( $(convert "$shots/$3.png" -format %h info:) - 4 )))" = "224,224,224" ] ||
      fail "the file window is not grey 224"
  fi
  press frm4 cmd1
  gone "Сохранение файла"
  wait_file "$2"
}
# A save that is refused: $1 the path, $2 the name of the refusal's
# screenshot. The message is closed, and then the file window.
refused_save() {
  origin "$main" "$main_surface"
  choose mnufile mnus
  files=$(window "Сохранение файла")
  origin "$files" "$(surface frm4)"
  press frm4 opt1
  fill frm4 txtf "$1"
  press frm4 cmd1
  # A file that is there is replaced only after "Да".
  if [ -f "$1" ]; then
    focused_other "Вельмар" >/dev/null
    russian
    xdotool key alt+Cyrillic_de
    latin
  fi
  box=$(window "Предупреждение")
  shot "$box" "$2"
  xdotool key KP_Enter
  gone "Предупреждение"
  files=$(window "Сохранение файла")
  origin "$files" "$(surface frm4)"
  press frm4 cmd2
  gone "Сохранение файла"
}
save_as opt1 "$work/road.tab" file-window

# Alt+О clears every cell at once, and Ctrl+Z, pressed on the Russian layout,
# brings every one of them back.
xdotool windowactivate --sync "$main"
russian
xdotool key alt+Cyrillic_o
sleep 0.3
xdotool key ctrl+Cyrillic_ya
latin
save_as opt1 "$work/undone.tab"
cmp "$work/undone.tab" "$work/road.tab" || fail "Ctrl+Z after Alt+О did not bring back every cell"

# Opening another table over a changed one asks first; Escape answers
# "Отмена": nothing is replaced, and the clearing is still the step that
# Ctrl+Z takes back.
open_file() {
  choose mnufile mnuo
  files=$(window "Открытие файла")
  origin "$files" "$(surface frm4)"
  fill frm4 txtf "$1"
  press frm4 cmd1
}

# Answers "Не сохранять" by its access key to the question before a changed
# table is replaced by the one the file window opens.
open_anyway() {
  focused_other "Вельмар" >/dev/null
  russian
  xdotool key alt+Cyrillic_en
  latin
  question_gone
  gone "Открытие файла"
}
origin "$main" "$main_surface"
press frm1 cmd5
open_file "$work/road.tab"
question=$(focused_other "Вельмар")
managed "$question"
shot "$question" open-question
xdotool key Escape
question_gone
files=$(window "Открытие файла")
origin "$files" "$(surface frm4)"
press frm4 cmd2
gone "Открытие файла"
xdotool windowactivate --sync "$main"
russian
xdotool key ctrl+Cyrillic_ya
latin
save_as opt1 "$work/kept.tab"
cmp "$work/kept.tab" "$work/road.tab" || fail "answering Нет to the open question lost the table"

# Cleared once more and reopened: "Не сохранять", by its access key, opens the file.
origin "$main" "$main_surface"
press frm1 cmd5
open_file "$work/road.tab"
open_anyway

# The title names the file, and a mark shows changes not yet saved.
title_is() {
  for _ in $(seq 100); do [ "$(xdotool getwindowname "$main")" = "$1" ] && return 0; sleep 0.05; done
  fail "the main window's title is «$(xdotool getwindowname "$main")», not «$1»"
}
title_is "road.tab — Вельмар"

# Ctrl+S after an open, with the Russian group of the "us,ru" layouts active
# (xdotool switches to the group of the key it types): a copy of the table,
# opened and cleared, is saved into itself; the clearing undone and saved
# again gives back the bytes it was opened from.
cp "$work/road.tab" "$work/ctrls.tab"
open_file "$work/ctrls.tab"
gone "Открытие файла"
title_is "ctrls.tab — Вельмар"
origin "$main" "$main_surface"
press frm1 cmd5
title_is "*ctrls.tab — Вельмар"
shot "$main" unsaved-title
xdotool key ctrl+Cyrillic_yeru
title_is "ctrls.tab — Вельмар"
cmp -s "$work/ctrls.tab" "$work/road.tab" && fail "Ctrl+S did not save the cleared table"
xdotool key ctrl+Cyrillic_ya
title_is "*ctrls.tab — Вельмар"
xdotool key ctrl+Cyrillic_yeru
title_is "ctrls.tab — Вельмар"
cmp "$work/ctrls.tab" "$work/road.tab" || fail "Ctrl+S after Ctrl+Z did not write the table as it was opened"

# A recent table reopened by keyboard: Alt+Ф, Л for "Последние таблицы",
# and 2 for the table opened before the copy, road.tab.
xdotool windowactivate --sync "$main"
russian
before=$(shown)
xdotool key alt+Cyrillic_ef
dropped "$before" >/dev/null
before=$(shown)
xdotool key Cyrillic_el
dropped "$before" >/dev/null
latin
xdotool key 2
title_is "road.tab — Вельмар"

save_as opt2 "$work/road.txt"

# The print preview by keyboard, as a user with a Russian layout reaches it:
# Alt+Ф opens the file menu and П its print command. It opens without any
# print system, and Escape closes it with the table untouched.
xdotool windowactivate --sync "$main"
access Cyrillic_ef Cyrillic_pe
preview=$(window "Печать таблицы")
sleep 1
shot "$preview" print-preview
xdotool key Escape
gone "Печать таблицы"

# The cross table by keyboard: Alt+У opens Турнир and Ш its "Шахматка...",
# which shows the three matches played; Alt+П previews it, Ctrl+P presses the
# preview's print, and in Qt's print dialog Alt+Ф reaches the file and Enter
# prints the page into it. Alt+З closes the window.
xdotool windowactivate --sync "$main"
access Cyrillic_u Cyrillic_sha
cross=$(window "Шахматка")
shot "$cross" cross-table
decorated "$cross" 0
main_keys_stay_home "Шахматка" Cyrillic_pe
russian
xdotool key alt+Cyrillic_pe
latin
window "Печать шахматки" >/dev/null
sleep 1
xdotool key ctrl+p
window "Печать" >/dev/null
russian
xdotool key alt+Cyrillic_ef
latin
xdotool key ctrl+a BackSpace
xdotool type --delay 15 "$work/cross.pdf"
xdotool key Return
wait_file "$work/cross.pdf"
gone "Печать шахматки"
crosstext=$(pdftotext -layout "$work/cross.pdf" -)
for expected in "Шахматка" "Заря" "2:2" "Восход" "0:0" "Старт" "3:0"; do
  grep -q "$expected" <<<"$crosstext" || fail "the printed cross table has no «$expected»"
done
russian
xdotool key alt+Cyrillic_ze
latin
gone "Шахматка"

# Points deducted by keyboard alone: Alt+Р opens Правка and С its "Снятие
# очков...", whose first field takes the points of the first team and the
# next its reason; Alt+П applies them and Alt+З closes the window. The table
# saved then carries them in its section. "Отменить" takes the step back,
# and the table saved after that is the one opened before.
xdotool windowactivate --sync "$main"
access Cyrillic_er Cyrillic_es
deductions=$(window "Снятие очков")
decorated "$deductions" 0
main_keys_stay_home "Снятие очков" Cyrillic_pe
xdotool type --delay 15 "3"
xdotool key Tab
xdotool type --delay 15 "неявка, 2-й тур"
shot "$deductions" deductions
russian
xdotool key alt+Cyrillic_pe
sleep 0.3
xdotool key alt+Cyrillic_ze
latin
gone "Снятие очков"
save_as opt1 "$work/deducted.tab"
choose mnuedit mnuotm
# Saving onto a file that is there asks first: Enter answers "Нет" and keeps
# the file, with the file window open for another name; "Да" replaces it.
cp "$work/undone.tab" "$work/undone.before"
origin "$main" "$main_surface"
choose mnufile mnus
files=$(window "Сохранение файла")
origin "$files" "$(surface frm4)"
press frm4 opt1
fill frm4 txtf "$work/undone.tab"
press frm4 cmd1
question=$(focused_other "Вельмар")
managed "$question"
shot "$question" replace-question
xdotool key KP_Enter
question_gone
cmp -s "$work/undone.tab" "$work/undone.before" || fail "answering Нет to the replace question changed the file"
files=$(window "Сохранение файла")
origin "$files" "$(surface frm4)"
press frm4 cmd1
focused_other "Вельмар" >/dev/null
russian
xdotool key alt+Cyrillic_de
latin
question_gone
gone "Сохранение файла"
cmp -s "$work/undone.tab" "$work/road.tab" || fail "Отменить did not take the deduction back"

# A name pasted with a line break in it: the field takes it as a blank, so
# the saved table keeps one value a line.
origin "$main" "$main_surface"
press frm1 cmd2
names=$(window "Названия команд")
origin "$names" "$(surface frm2/4)"
printf 'Искра\r\nТула' | xclip -selection clipboard
press frm2 "txtn(1)"
xdotool key ctrl+a ctrl+v
press frm2 cmd2
press frm2 cmd3
gone "Названия команд"

# Exit with that change unsaved asks first; Escape answers "Отмена" and
# keeps the program with its table.
choose mnufile mnuv
question=$(focused_other "Вельмар")
managed "$question"
shot "$question" exit-question
xdotool key Escape
question_gone
kill -0 "$velmar" 2>/dev/null || fail "the program ended although the exit was declined"

# A save onto a full disk is refused, and the old file stays as it was.
if mkdir "$work/disk" && mount -t tmpfs -o size=8k tmpfs "$work/disk" 2>/dev/null; then
  printf 'old table\r\n%.0s' $(seq 9) >"$work/disk/old.tab"
  cp "$work/disk/old.tab" "$work/old.copy"
  dd if=/dev/zero of="$work/disk/filler" bs=512 2>/dev/null || true
  refused_save "$work/disk/old.tab" full-disk
  cmp "$work/disk/old.tab" "$work/old.copy" || fail "a save on a full disk changed the old file"
  [ "$(ls -A "$work/disk")" = "$(printf 'filler\nold.tab')" ] || fail "a save on a full disk left a file behind"
  umount "$work/disk"
else
  echo "road: no small disk can be mounted here; the full-disk step is left out" >&2
fi

save_as opt1 "$work/pasted.tab"
[ "$(sed -n 30p "$work/pasted.tab" | iconv -f windows-1251 -t utf-8)" = $'Искра Тула\r' ] ||
  fail "the pasted name was not saved as one line"
# 4 + 8·4 lines of the table, then the journal: its tag, its count and six
# lines for each of the three matches.
[ "$(wc -l <"$work/pasted.tab")" -eq 56 ] || fail "the table with the pasted name is not 56 lines"

# Help and about, then the exit.
choose mnuhelp mnuspr
help=$(window "Помощь")
shot "$help" help
decorated "$help" 0
russian
xdotool key alt+Cyrillic_ze
latin
gone "Помощь"
choose mnuhelp mnuop
about=$(window "О программе \"Вельмар\" ver. $version ")
shot "$about" about
decorated "$about" 0
[ "$(pixel "$shots/about.png" 3 $(( $(convert "$shots/about.png" -format %h info:) - 4 )))" = "224,224,224" ] ||
  fail "the about window is not grey 224"
xdotool key alt+o
gone "О программе \"Вельмар\" ver. $version "
# A four-digit goal cell: Заря (row 2) gets 999 goals and wins 5:0 against
# Восход, so the cell shows 1004, whole. Every team has now played twice.
origin "$main" "$main_surface"
fill frm1 "txt(12)" "999"
press frm1 cmd4
match=$(window "Матч")
origin "$match" "$(surface frm3)"
play "Заря" "Восход" 5 0
press frm3 cmd3
gone "Матч"
shot "$main" wide-number

# Qt's own texts are Russian: the context menu of a cell.
origin "$main" "$main_surface"
before=$(shown)
press frm1 "txt(1)" 3
popup=$(dropped "$before")
sleep 0.3
shot "$popup" context-menu
xdotool key Escape

# A dialog minimised, and opened again from the menu, is shown again.
new_table() {
  access Cyrillic_ef Cyrillic_es
  window "Новая таблица"
}
dialog=$(new_table)
xdotool windowminimize --sync "$dialog"
gone "Новая таблица"
xdotool windowactivate --sync "$main" 2>/dev/null
dialog=$(new_table)
[ "$(xdotool getwindowfocus getwindowname)" = "Новая таблица" ] || fail "the reopened dialog has no focus"

# The same tournament with 2 games each: now every team has played them all,
# and sorting announces the champion in a box whose title is shown whole.
russian
xdotool key Tab Tab Tab Left space Tab
xdotool type --delay 15 "Кубок района"
xdotool key Tab
for _ in $(seq 16); do xdotool key Down; done
xdotool key Tab Tab BackSpace BackSpace 2 Tab Tab Return
# The table has changed since it was saved, so a new one asks first:
# Alt+Н, "Не сохранять".
focused_other "Вельмар" >/dev/null
xdotool key alt+Cyrillic_en
question_gone
names=$(window "Названия команд")
xdotool key alt+Cyrillic_ze
gone "Названия команд"
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key alt+Cyrillic_es
latin
box=$(window "Чемпионат закончился.")
[ "$(xdotool getwindowname "$box")" = "Чемпионат закончился." ] || fail "the champion box has another title"
# The title bar holds the title in the window manager's font (sans 8 bold)
# beside an icon and three buttons of about 20 pixels each.
needed=$(( $(convert -density 96 -font DejaVu-Sans-Bold -pointsize 8 label:"Чемпионат закончился." -format %w info:) + 80 ))
width=$(xwininfo -id "$box" | awk '/Width:/ {print $2}')
[ "$width" -ge "$needed" ] || fail "the champion box is $width pixels wide, its title needs $needed"
shot "$box" champion
xdotool key Return
gone "Чемпионат закончился."

# A table of 16 teams: after opening it, the count spinner stands at 16, so
# one step down shows 15. A save while the grid still shows 16 rows is refused
# and writes nothing; after ">>>" the file holds 15 teams.
{
  echo 16
  for _ in $(seq 112); do echo 0; done
  for team in $(seq 16); do echo "Команда $team"; done
  printf ' 1 \nЛига\n30\n'
} | sed 's/$/\r/' | iconv -f utf-8 -t windows-1251 >"$work/sixteen.tab"
open_file "$work/sixteen.tab"
open_anyway
main_surface=$(surface frm1/16)
xdotool windowactivate --sync "$main"
sleep 0.5 # the window takes the height of 16 rows

# The calendar by keyboard: Alt+У opens Турнир and К its "Календарь...",
# where Alt+С composes two round robins for the sixteen teams' 30 games.
# The match dialog then offers the unplayed fixtures in round order: Down
# picks the first, which fills both teams and the round, Tab reaches the
# scores and Enter adds the result, which the calendar shows at once. The
# table saved holds the 240 fixtures and the match; Правка → Отменить twice
# takes both steps back.
access Cyrillic_u Cyrillic_ka
calendar=$(window "Календарь")
decorated "$calendar" 0
main_keys_stay_home "Календарь" Cyrillic_es Cyrillic_pe Cyrillic_u
russian
xdotool key alt+Cyrillic_es
latin
xdotool windowactivate --sync "$main"
russian
xdotool key alt+Cyrillic_em
latin
match=$(window "Матч")
for _ in $(seq 200); do
  [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "Матч" ] && break
  sleep 0.05
done
xdotool key Down Tab Tab
xdotool type --delay 15 "3"
xdotool key Tab
xdotool type --delay 15 "1"
xdotool key Return
sleep 0.5
shot "$match" match-calendar
russian
xdotool key alt+Cyrillic_ze
latin
gone "Матч"
xdotool windowactivate --sync "$calendar"
sleep 0.5
shot "$calendar" calendar
russian
xdotool key alt+Cyrillic_ze
latin
gone "Календарь"
save_as opt1 "$work/calendar.tab"
iconv -f windows-1251 -t utf-8 "$work/calendar.tab" | tr -d '\r' >"$work/calendar.utf8"
[ "$(grep -A1 -x '\[Календарь\]' "$work/calendar.utf8" | tail -n 1)" = 240 ] ||
  fail "the composed calendar was not saved with its 240 fixtures"
[ "$(grep -A7 -x '\[Матчи\]' "$work/calendar.utf8" | tr '\n' ' ')" = "[Матчи] 1 Команда 1 Команда 16 3 1 1  " ] ||
  fail "the fixture's result was not saved as the calendar's first match"

# The statistics by the calendar: Команды, the first team, then Alt+К ticks
# "по календарю". The answer is worked out from the 29 fixtures each team has
# left; it must come (the window settles, no progress still moving in it)
# and differ from the answer for the spinner's one game.
xdotool windowactivate --sync "$main"
origin "$main" "$main_surface"
press frm1 cmd7
stats=$(window "Статистика")
# Waits until the window shows something other than $1 (a picture's sum)
# and has stayed so for a second, and prints the sum of what it shows.
settled() {
  local last="" now same=0
  for _ in $(seq 300); do
    now=$(import -window "$stats" rgb:- 2>/dev/null | md5sum)
    if [ "$now" = "$last" ] && [ "$now" != "$1" ]; then
      same=$((same + 1))
      [ "$same" -ge 10 ] && { echo "$now"; return 0; }
    else
      same=0
    fi
    last=$now
    sleep 0.1
  done
  fail "the statistics window did not settle on a new answer"
}
# Tab takes the focus on from the list, whose caret would blink.
xdotool key Tab space shift+Tab Down Tab
by_games=$(settled "")
russian
xdotool key alt+Cyrillic_ka
latin
settled "$by_games" >/dev/null
shot "$stats" statistics-calendar
russian
xdotool key alt+Cyrillic_ze
latin
gone "Статистика"
xdotool windowactivate --sync "$main"
access Cyrillic_er Cyrillic_o
access Cyrillic_er Cyrillic_o
origin "$main" "$main_surface"
# The spinner's lower arrow, at the bottom of the spinner.
read -r x y width height < <(place frm1 hsck)
click "$x" $((y + height - 60)) "$width" 60
shot "$main" sixteen-teams
refused_save "$work/fifteen.tab" count-out-of-step
[ -e "$work/fifteen.tab" ] && fail "a save with the count out of step wrote a file"
origin "$main" "$main_surface"
press frm1 cmd6 # >>>
main_surface=$(surface frm1/15)
save_as opt1 "$work/fifteen.tab"
[ "$(head -n 1 "$work/fifteen.tab")" = $'15\r' ] && [ "$(wc -l <"$work/fifteen.tab")" -eq 124 ] ||
  fail "the spinner did not step from 16 to 15"
# A change after that save, for the exit below to ask about.
origin "$main" "$main_surface"
press frm1 cmd5

# The table has changed since it was last saved, so Выход, by Ctrl+Q with
# the Russian group active, asks once more; this time the answer is
# "Сохранить", by its access key: the cleared table goes into fifteen.tab,
# and the program ends.
[ "$(xdotool getwindowname "$main")" = "*fifteen.tab — Вельмар" ] ||
  fail "the title of the changed table is «$(xdotool getwindowname "$main")»"
cp "$work/fifteen.tab" "$work/fifteen.before"
xdotool windowactivate --sync "$main"
xdotool key ctrl+Cyrillic_shorti
question=$(focused_other "Вельмар")
shot "$question" save-question
russian
xdotool key alt+Cyrillic_es
latin
for _ in $(seq 200); do kill -0 "$velmar" 2>/dev/null || break; sleep 0.05; done
kill -0 "$velmar" 2>/dev/null && fail "the program did not end on Выход"
cmp -s "$work/fifteen.tab" "$work/fifteen.before" && fail "«Сохранить» before the exit did not save"
[ "$(sed -n 2p "$work/fifteen.tab")" = $'\r' ] || fail "«Сохранить» before the exit did not save the cleared table"

# On a difference the file the program wrote is kept beside the expected one,
# and the lines that differ are shown as text, line ends spelled out.
same_as_expected() {
  cmp -s "$1" "$2" && return 0
  cp "$1" "$2.actual"
  diff <(iconv -f CP1251 -t UTF-8 "$2" | sed 's/\r$/\\r/') \
    <(iconv -f CP1251 -t UTF-8 "$1" | sed 's/\r$/\\r/') | head -20 >&2 || true
  return 1
}
same_as_expected "$work/road.tab" "$here/expected/road.tab" ||
  fail "saved table differs from tests/e2e/expected/road.tab (the program's file: road.tab.actual)"
same_as_expected "$work/road.txt" "$here/expected/road.txt" ||
  fail "exported table differs from tests/e2e/expected/road.txt (the program's file: road.txt.actual)"
same_as_expected "$work/deducted.tab" "$here/expected/deducted.tab" ||
  fail "the table with a deduction differs from tests/e2e/expected/deducted.tab (the program's file: deducted.tab.actual)"
echo "road: every step done, the files as expected; screenshots in $shots"
