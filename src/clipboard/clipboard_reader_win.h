#pragma once
// The system clipboard as the capture reads it: text as CF_UNICODETEXT
// (CF_TEXT only when it is the only text) with its HTML and RTF forms byte
// for byte, files as CF_HDROP with their wide paths, all of it as UTF-8,
// and a picture (see picture_forms.h) made PNG, read in one opening so that
// all of it and the sequence number belong to the same change. Of a private
// copy nothing is read.

#include <windows.h>

#include "clipboard/clipboard_snapshot.h"

namespace stw {

// One attempt: opens the clipboard for `owner`, reads what it offers and
// closes it. Each path whole, whatever its length. Not complete() when
// another program holds the clipboard (see ReadHeldClipboard). A change
// owned by `own_writer` (our own picture paste) is known as ours and not
// read: a picture's forms would be rendered for nothing.
ClipboardSnapshot TakeClipboardSnapshot(HWND owner, HWND own_writer = nullptr);

}  // namespace stw
