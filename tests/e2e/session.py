"""A short real session, played by ./run when there is no display: texts
copied in an X11 client, pasted into Wine's notepad, the collection saved.

    python3 session.py OUTPUT_FOLDER

Leaves OUTPUT_FOLDER/session.png (the screen at the end) and
OUTPUT_FOLDER/session.swk (the saved collection), and prints both paths.
"""

import os
import sys

from stashwick_e2e import (
    ID_PASTE_ALL,
    IDC_TEXT_LIST,
    Notepad,
    Program,
    click_middle,
    run,
    save_with_keys,
    swk_dump,
    swk_new,
    to_windows_path,
    top_band,
    wait_for,
    wait_for_change,
    xclip_copy,
)

TEXTS = ["Stashwick keeps every copy", "and pastes it back where you were"]


def main(folder):
    os.makedirs(folder, exist_ok=True)
    collection = os.path.join(folder, "session.swk")
    picture = os.path.join(folder, "session.png")
    swk_new(collection)
    notepad = Notepad()
    program = Program(to_windows_path(collection))
    try:
        program.wait_ready()
        band = top_band(program.control_rect(IDC_TEXT_LIST))
        for text in TEXTS:
            print("copying in an X11 client:", text)
            wait_for_change(band, lambda: xclip_copy(text), what="the copy to show")
        print("Paste All into notepad")
        notepad.focus()
        click_middle(program.control_rect(ID_PASTE_ALL))
        expected = "".join(text + "\r\n" for text in reversed(TEXTS))
        notepad.wait_for_text(expected, what="the texts in notepad")
        print("saving with Ctrl+S")
        save_with_keys(collection)
        run(["import", "-window", "root", "-crop", "1320x660+0+0", picture])
        print("saved collection:", collection)
        print("  its lists:", [(lst["name"], lst["items"]) for lst in swk_dump(collection)["lists"]])
        print("screenshot:", picture)
    finally:
        program.stop()
        notepad.stop()


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "session")
