#!/usr/bin/python3
"""Walks the real player's accessible tree over AT-SPI, as a screen reader does, in both
interface languages: every main-window button is found as a push button by its name,
every slider as a slider with its value and range.

Run on an X display with a session bus (dbus-run-session, xvfb-run); argument: the
program folder (build/dist)."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

EXPECTED = {
    1: {
        "push button": ["Open clip...", "Open file...", "New...", "Tools...", "Help...",
                        "Minimize button", "Close button", "Find", "Play", "Pause", "Stop"],
        "slider": ["Position", "Volume", "Balance"],
        "text": ["Find text", "Current clip"],
        "list": ["Playlist"],
    },
    2: {
        "push button": ["Открыть клип...", "Открыть файл...", "Новый...", "Инструменты...",
                        "Помощь...", "Кнопка свернуть", "Кнопка закрыть", "Поиск",
                        "Воспроизвести", "Пауза", "Стоп"],
        "slider": ["Позиция", "Громкость", "Баланс"],
        "text": ["Искать текст", "Текущий клип"],
        "list": ["Список"],
    },
}


def program_folder_copy(dist, language):
    folder = tempfile.mkdtemp(prefix="ovantis-a11y-")
    for name in ("ovplayer", "libTrackSlider.so", "libtraynote.so", "libovmedia.so"):
        shutil.copy2(os.path.join(dist, name), folder)
    shutil.copytree(os.path.join(dist, "xdg"), os.path.join(folder, "xdg"))
    with open(os.path.join(folder, "ovplayer.ini"), "w", encoding="utf-8") as ini:
        ini.write(f"[main]\nlanguage={language}\n[ftl]\nwr=0\nnum=0\n")
    return folder


def find_application(pid, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    for w in range(app.childCount):
                        window = app.getChildAtIndex(w)
                        # The splash window shares the caption; the main window holds the controls.
                        if window is not None and window.name == "!Ovantis!" and window.childCount >= 10:
                            return window
            except Exception:
                pass
        time.sleep(0.25)
    return None


def walk(node, found, depth=0):
    if node is None or depth > 12:
        return
    role = node.getRoleName()
    found.setdefault(role, {})[node.name] = node
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), found, depth + 1)


def check_language(dist, language):
    failures = []
    folder = program_folder_copy(dist, language)
    home = tempfile.mkdtemp(prefix="ovantis-a11y-home-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"), QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    player = subprocess.Popen([os.path.join(folder, "ovplayer")], env=env, cwd=folder)
    try:
        window = find_application(player.pid, 30)
        if window is None:
            return [f"language {language}: the main window never appeared on the accessibility bus"]
        found = {}
        walk(window, found)
        for role, names in EXPECTED[language].items():
            for name in names:
                if name not in found.get(role, {}):
                    failures.append(f"language {language}: no {role} named {name!r}; "
                                    f"{role}s seen: {sorted(found.get(role, {}))}")
        for name in EXPECTED[language]["slider"]:
            slider = found.get("slider", {}).get(name)
            if slider is None:
                continue
            value = slider.queryValue()
            if not (value.minimumValue == 0 and value.maximumValue == 100):
                failures.append(f"language {language}: slider {name!r} ranges "
                                f"{value.minimumValue}..{value.maximumValue}, not 0..100")
        volume = found.get("slider", {}).get(EXPECTED[language]["slider"][1])
        if volume is not None and volume.queryValue().currentValue != 100:
            failures.append(f"language {language}: the volume reads {volume.queryValue().currentValue}, not 100")
        play = found.get("push button", {}).get(EXPECTED[language]["push button"][8])
        if play is not None and play.queryAction().nActions < 1:
            failures.append(f"language {language}: the play button offers no action")
    finally:
        player.terminate()
        try:
            player.wait(10)
        except subprocess.TimeoutExpired:
            player.kill()
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(home, ignore_errors=True)
    return failures


def main():
    dist = os.path.abspath(sys.argv[1])
    failures = []
    for language in (1, 2):
        failures += check_language(dist, language)
    for failure in failures:
        print("FAIL:", failure)
    print("accessible tree:", "failed" if failures else "every control named in both languages")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
