#!/usr/bin/env bash
# Keeps a table as a blind user does: with the Orca screen reader on the
# accessibility bus, the keyboard alone, and only what Orca says. Orca runs
# without sound and writes everything it would speak into its debug log; each
# step waits until Orca has said what the user must hear: the cells read by
# team and column with their numbers, a row's team on moving to it, the names following the rows after a
# sort chosen from a cell's context menu and its result, the count spinner
# at the count of the table opened, the match dialog with its named score
# fields, the team chosen with an arrow and the match it added, each undoing
# by what it took back, the perspective answer as it appears, the
# statistics leaders read by Tab, the print preview's page and tool bar
# buttons reached by Tab and named, a save, an export, an opening and a save
# back to the file each said, and a new table whose first match is said.
#
# usage: screenreader.sh <velmar binary>
set -euo pipefail
export LC_ALL=C.UTF-8

program="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
cp "$here/../data/three_teams.tab" "$work/three.tab"

cleanup() {
  kill "${wm:-}" "${xvfb:-}" 2>/dev/null || true
  [ -z "${xvfb:-}" ] || wait "$xvfb" 2>/dev/null || true
  [ -n "${SCREENREADER_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
source "$here/xsession.sh"
start_x_session screenreader "$work"
setxkbmap -layout us,ru

# Orca keeps its settings in the home folder: a fresh one for every run.
export HOME="$work/home"
mkdir -p "$HOME"
unset XDG_RUNTIME_DIR

# The rest runs on a session bus of its own, which starts the accessibility bus.
cat >"$work/walk.sh" <<'WALK'
set -euo pipefail
log="$WORK/orca.log"
# Orca writes its log in blocks, so what it said is read once it has ended.
# Each step gives it time to speak; `expect` notes what the user must hear,
# in this order.
expected=()
expect() { expected+=("$1"); }
press() { xdotool key --delay 150 "$@"; sleep 2; }
# Waits until Orca's log shows it said `text`, for at most `seconds`: its log
# comes in blocks, so a text may show only later, and the judging at the end
# decides.
await_said() {
  local text="$1" seconds="$2"
  for _ in $(seq $((seconds * 5))); do
    grep -F -- "SPEECH OUTPUT: '$text" "$log" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
}

# Orca looks for the user's other Orcas by process name and will not start
# beside them, or with --replace kills them, another session's included (a
# road walked at the same time): it is told of none.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nexit 1\n' >"$WORK/bin/pgrep"
chmod +x "$WORK/bin/pgrep"
PATH="$WORK/bin:$PATH" orca --debug-file="$log" >"$WORK/orca.out" 2>&1 &
orca=$!
sleep 8
expect "Screen reader on."

"$PROGRAM" "$WORK/three.tab" >"$WORK/velmar.log" 2>&1 &
velmar=$!
# The splash gives way to the main window; a window may go while it is looked at.
main=""
for _ in $(seq 200); do
  main=$(xdotool search --onlyvisible --name '^three\.tab — Вельмар$' 2>/dev/null | head -n 1) || true
  [ -n "$main" ] && break
  sleep 0.1
done
[ -n "$main" ] || { echo "screenreader: no main window" >&2; exit 1; }
xdotool windowactivate --sync "$main"
# A busy machine may take long to show the first focus: the keys wait for it.
await_said "сортировать push button" 30
sleep 1
expect "сортировать push button"

# Through the command panel to the count spinner and on into the grid.
press Tab Tab Tab Tab Tab Tab
expect "Количество команд 3 spin button"
press Down
expect "2"
press Up
expect "3"
# The grid is a table: Orca names it and its size on entering it, and the
# column's header when the focus moves to another column. Each row's team is
# its first column, which Orca reads first when it reads a row on moving to it.
press Tab Tab Tab
expect "Турнирная таблица"
expect "table with 3 rows 8 columns"
expect "Искра"
press Tab
expect "победы column header"
expect "место 1"
press Down
expect "Заря"
expect "место 2"
press Up
expect "Искра"

# The column sorts from the keyboard: the Menu key, the third sort from the end.
press Menu
press Up
expect "сортировать по очкам"
press Up Up
expect "сортировать по поражениям"
press Return
expect "Отсортировано по поражениям."
# A match in the order of the screen: the first team, the two scores, named
# for the side they belong to, and the second team;
# Enter adds it, and what was added is said.
press alt+Cyrillic_em
# On a busy machine the dialog may come late: the keys wait for it, and Orca
# is given time to say it before the focus moves on.
timeout 20 xdotool search --sync --onlyvisible --name '^Матч$' >/dev/null
sleep 2
expect "Матч dialog"
# A team list is named by what it is for after the team it shows.
expect "Первая команда"
# The team chosen with the arrow is said.
press Down
expect "notification Заря"
press Tab
expect "Голы первой команды"
xdotool type 2
press Tab
expect "Голы второй команды"
xdotool type 1
press Tab Down Down Return
expect "notification Добавлено:"
press Escape
expect "Турнирная таблица"

# The match and the sort undone where the focus stands, each said; the
# focused cell's new team after the sort's undoing.
press ctrl+z
expect "Отменено: матч Заря – Восход 2:1"
press ctrl+z
expect "Отменено: сортировка по поражениям."
press shift+Tab
expect "игры column header"

# The statistics: a team chosen, its perspective said without moving the focus.
press alt+Cyrillic_te
sleep 3
expect "Статистика dialog"
press Tab space
press shift+Tab
expect "editable combo box"
press Down
# ("с&татистика" sorts by the priority first: Искра leads on points again.)
expect "notification Искра может занять"

# The leaders, by Tab from the perspective: past its two choices to the
# first frame and its lines.
press Tab Tab Tab
expect "Победы panel"
expect "Больше всех: Искра."
press Tab
expect "Меньше всех: Заря, Восход."
press Escape

# The print preview: its page and its tool bar buttons, by their names.
press ctrl+p
timeout 20 xdotool search --sync --onlyvisible --name '^Печать таблицы$' >/dev/null
sleep 2
expect "Печать таблицы dialog"
expect "Просмотр страницы"
press Tab Tab
expect "По ширине check box"
press Tab
expect "На всю страницу check box"
press Escape

# Saved under a name, exported as a text table, opened again and saved back
# to its file: each is said once the main window is back.
save_as() {
  press "$1"
  timeout 20 xdotool search --sync --onlyvisible --name "^$2\$" >/dev/null
  sleep 2
  press ctrl+a
  xdotool type "$3"
  press Return
}
save_as ctrl+shift+s "Сохранение файла" "$WORK/saved.tab"
expect "Сохранение файла dialog"
expect "Таблица сохранена в «saved.tab»."
save_as ctrl+shift+s "Сохранение файла" "$WORK/saved.txt"
expect "Текстовая таблица сохранена в «saved.txt»."
save_as ctrl+o "Открытие файла" "$WORK/saved.tab"
expect "Открытие файла dialog"
# Said by the same notice as the save next: Orca, when behind, says only the
# newer of the two.
await_said "notification Открыта таблица «saved.tab»." 10
expect "Открыта таблица «saved.tab»."
press ctrl+s
expect "Таблица сохранена в «saved.tab»."

# A new table of two teams, named, and its first match said: the table
# written into the grid does not drown it.
press ctrl+n
timeout 20 xdotool search --sync --onlyvisible --name '^Новая таблица$' >/dev/null
sleep 2
expect "Новая таблица dialog"
press Tab Tab Tab
expect "Очки/Победы/Мячи"
press space Tab
# A field reached by Tab is said, its caret moved after its focus.
expect "Название турнира"
xdotool type "Кубок"
press Tab Tab ctrl+a
expect "Количество команд text"
xdotool type 2
press alt+o
await_said "notification Создана таблица «Кубок»: команд 2." 10
expect "Создана таблица «Кубок»: команд 2."
press ctrl+a
xdotool type "Север"
press Tab ctrl+a
xdotool type "Юг"
press alt+Cyrillic_de
expect "Названия добавлены."
press Escape
press alt+Cyrillic_em
timeout 20 xdotool search --sync --onlyvisible --name '^Матч$' >/dev/null
sleep 2
press Down
expect "notification Север"
press Tab
xdotool type 2
press Tab
xdotool type 1
press Tab Down Down
expect "notification Юг"
press Return
await_said "notification Добавлено: Север – Юг 2:1" 10
expect "notification Добавлено: Север – Юг 2:1"

kill "$velmar" "$orca" 2>/dev/null || true
wait "$orca" 2>/dev/null || true

spoken=$(sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'.*/\1/p" "$log")
rest=$spoken
for text in "${expected[@]}"; do
  if ! grep -F -- "$text" <<<"$rest" >/dev/null; then
    echo "screenreader: Orca never said «$text» where it should have. It said:" >&2
    echo "$spoken" >&2
    exit 1
  fi
  # Later texts are looked for after the line that said this one.
  line=$(grep -n -F -- "$text" <<<"$rest" | head -n 1 | cut -d: -f1)
  rest=$(tail -n "+$((line + 1))" <<<"$rest")
done
WALK
WORK="$work" PROGRAM="$program" dbus-run-session -- bash "$work/walk.sh" 2>"$work/bus.log" ||
  { cat "$work/bus.log" | grep -v 'dbus-daemon' >&2 || true; exit 1; }
echo "screenreader: Orca said all a blind user needs to hear"
