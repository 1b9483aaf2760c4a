"""The program read and driven over AT-SPI, as a screen reader does.

Usage: screen_reader_test.py PROGRAM CHECK, CHECK one of the names in CHECKS.
"""

import os
import re
import subprocess
import sys

import atspi_session as s


def results(session):
    """After "OK" each result of "A +/- B" reads as its caption and its value."""
    import pyatspi

    app = session.start_program(PROGRAM)
    s.select_page(app, "A +/- B")
    page = s.find(app, role=pyatspi.ROLE_FILLER, name="A +/- B")
    s.type_text(s.find(page, role=pyatspi.ROLE_TEXT, name="Zadej první číslo:"), "12")
    s.type_text(s.find(page, role=pyatspi.ROLE_TEXT, name="Zadej druhé číslo:"), "-5")
    told = s.EventLog("object:property-change:accessible-description", "object:text-changed")
    s.press(s.find(page, role=pyatspi.ROLE_PUSH_BUTTON, name="OK"))

    def read(caption):
        # The caption itself is a label of the same name, with nothing more to read.
        labels = s.find_all(page, role=pyatspi.ROLE_LABEL, name=caption)
        values = [s.texts(label) for label in labels if s.texts(label)["description"]]
        return values[0] if values else None

    for caption, value in (("Součet:", "7"), ("Rozdíl:", "17")):
        read_back = s.wait_for(lambda: read(caption), f"a value for {caption!r}")
        assert read_back == {"name": caption, "description": value, "text": value}, read_back
        # Reviewing the window, a screen reader keeps the text that lies inside the label.
        result = [label for label in s.find_all(page, role=pyatspi.ROLE_LABEL, name=caption) if label.description][0]
        bx, by, bw, bh = result.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y, w, h = result.queryText().getRangeExtents(0, len(value), pyatspi.DESKTOP_COORDS)
        assert w > 0 and h > 0 and bx <= x and x + w <= bx + bw and by <= y and y + h <= by + bh, (bx, by, bw, bh, x, y, w, h)
        for kind in ("object:property-change:accessible-description", "object:text-changed:insert"):
            told.wait_for(lambda k, name, description: k == kind and name == caption, f"{kind} of {caption!r}")

    s.press(s.find(page, role=pyatspi.ROLE_PUSH_BUTTON, name="Vymazat"))
    s.wait_for(lambda: read("Součet:") is None, "the cleared sum to read as empty")
    told.wait_for(lambda kind, name, description: kind == "object:text-changed:delete" and name == "Součet:",
                  "the clearing told")
    told.close()


def listing(session):
    """After "Vypsat soubor" on "Databáze" the list's line reads as the record's names."""
    import pyatspi

    # One record of the records' own fixtures: "Novák", "Jan", in Windows-1250.
    with open(os.path.join(os.path.dirname(__file__), "..", "gui", "records", "data", "novak.dt9"), "rb") as f:
        record = f.read()
    app = session.start_program(PROGRAM, files=[("novak.dt9", record)])
    s.select_page(app, "Databáze")
    page = s.find(app, role=pyatspi.ROLE_FILLER, name="Databáze")
    s.type_text(s.find(page, role=pyatspi.ROLE_TEXT, name="Soubor:"), session.path("novak.dt9"))
    s.press(s.find(page, role=pyatspi.ROLE_PUSH_BUTTON, name="Vypsat soubor"))
    lists = s.find_all(page, role=pyatspi.ROLE_LIST)
    assert len(lists) == 1, [l.name for l in lists]
    assert s.wait_for(lambda: s.items_of(lists[0]), "a listed line") == ["Novák Jan"]


def file_listing(session):
    """After "Vypsat soubor" on "Práce se souborem" the listed file reads line by line."""
    import pyatspi

    lines = ["Milá Evo,", "posílám soubor."]
    text = "".join(line + "\r\n" for line in lines).encode("cp1250")
    app = session.start_program(PROGRAM, files=[("dopis.txt", text)])
    s.select_page(app, "Práce se souborem")
    page = s.find(app, role=pyatspi.ROLE_FILLER, name="Práce se souborem")
    # With no file named, the button asks for one in the file dialog.
    s.press(s.find(page, role=pyatspi.ROLE_PUSH_BUTTON, name="Vypsat soubor"))
    dialog = s.wait_for(lambda: s.find(app, role=pyatspi.ROLE_DIALOG, showing=True), "the file dialog")
    s.focus_window(dialog.name)
    name_field = s.wait_for(lambda: s.find(dialog, role=pyatspi.ROLE_TEXT, showing=True), "the file name field")
    # The dialog completes what is typed into its field: the name goes in whole.
    s.set_text(name_field, session.path("dopis.txt"))
    s.press_key(s.RETURN)
    view = s.wait_for(lambda: s.find(page, role=pyatspi.ROLE_TEXT, name="Obsah souboru"), "the text view")
    assert s.wait_for(lambda: s.lines_of(view), "the listed lines") == lines, s.lines_of(view)

    # The user moves the caret with the keys, and is told where it went; so is
    # a selection, whoever makes it.
    told = s.EventLog("object:text-caret-moved", "object:text-selection-changed")
    s.focus_window("Tirvalona-chan")  # back from the file dialog
    view.queryComponent().grabFocus()
    s.wait_for(lambda: view.getState().contains(pyatspi.STATE_FOCUSED), "focus in the text view")
    text = view.queryText()
    s.press_key(s.DOWN)
    told.wait_for(lambda kind, name, _: kind == "object:text-caret-moved" and name == "Obsah souboru", "the caret moved")
    s.wait_for(lambda: text.caretOffset == len(lines[0]) + 1, "the caret at the second line")
    s.press_key(s.END)
    s.wait_for(lambda: text.caretOffset == len(lines[0]) + 1 + len(lines[1]), "the caret at its end")
    text.setSelection(0, 0, len(lines[0]))
    told.wait_for(lambda kind, name, _: kind == "object:text-selection-changed", "the selection told")
    assert text.getSelection(0)[:2] == (0, len(lines[0])), text.getSelection(0)
    told.close()


def status_bar(session):
    """The status bar reads as one, its panels as their texts."""
    import pyatspi

    app = session.start_program(PROGRAM)
    bars = s.find_all(app, role=pyatspi.ROLE_STATUS_BAR)
    assert len(bars) == 1, len(bars)
    panels = [s.texts(bars[0].getChildAtIndex(i))["name"] for i in range(bars[0].childCount)]
    assert panels[0] == "ver. 2.6.12.06.22", panels
    assert re.fullmatch(r"Windows běží \d+ minut\.", panels[1]), panels


def about_box_hints(session):
    """The About box asks the window manager for a title bar without buttons."""
    import pyatspi

    app = session.start_program(PROGRAM)
    s.press(s.find(app, role=pyatspi.ROLE_MENU_ITEM, name="O programu..."))
    s.wait_for(lambda: s.find(app, role=pyatspi.ROLE_DIALOG, name="O programu...", showing=True), "the About box")
    window = s.focus_window("O programu...")
    hints = subprocess.run(["xprop", "-id", window, "_MOTIF_WM_HINTS"], capture_output=True, text=True).stdout
    values = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", hints.split("=", 1)[-1])]
    functions_and_decorations, move, border_and_title = 0x1 | 0x2, 0x4, 0x2 | 0x8
    # No function but moving (no minimise, maximise or close), and only a border and a title.
    assert values[:3] == [functions_and_decorations, move, border_and_title], hints


CHECKS = {f.__name__: f for f in (results, listing, file_listing, status_bar, about_box_hints)}

if __name__ == "__main__":
    PROGRAM, check = sys.argv[1], sys.argv[2]
    s.run_in_session(CHECKS[check])
