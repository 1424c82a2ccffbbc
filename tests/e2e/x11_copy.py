"""An X11 client that copies a text together with its HTML, as a browser on
the X display does (xclip offers only one form at a time):

    python3 x11_copy.py TEXT HTML

It owns the clipboard, prints "owned", and serves both forms until it is
ended or another client takes the clipboard.
"""

import sys
import tkinter


def main(text, html):
    root = tkinter.Tk()
    root.withdraw()
    root.clipboard_clear()
    for form in ("UTF8_STRING", "STRING"):
        root.clipboard_append(text, type=form)
    root.clipboard_append(html, type="text/html")
    root.update()
    print("owned", flush=True)
    root.mainloop()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
