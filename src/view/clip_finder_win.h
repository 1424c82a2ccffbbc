#pragma once
// The clip window's find controller: Ctrl+F or Options > Find... opens the
// find box above the list, typing shows only the items of the list on show
// that contain the text (marked where they do), and Escape closes it and
// shows the whole list with the same item selected. It holds the found
// subset, says which item each row of the list control shows, and follows
// the collection's changes for the rows. Switching lists finds the same
// text in the new list.

#include <windows.h>

#include <string>
#include <vector>

#include "controls/html_list_ctrl_win.h"
#include "store/collection_change.h"
#include "store/stw_doc.h"
#include "view/find_box_win.h"
#include "view/found_items.h"

namespace stw {

class ClipFinder {
 public:
  // What the finder needs of the clip window.
  class Host {
   public:
    virtual const CSTWDoc& Collection() const = 0;
    // The list whose items the visible list control shows, -1 for none.
    virtual int ListOnShow() const = 0;
    virtual CHTMLListCtrl& ShownListCtrl() = 0;
    // The box was opened or closed: the controls make room for it.
    virtual void OnFindBoxShownOrHidden() = 0;
    // Enter in the box.
    virtual void OnFindEnter() = 0;

   protected:
    ~Host() = default;
  };

  explicit ClipFinder(Host& host) : m_host(host) {}

  // The hidden box, a child of `parent`.
  bool Create(HWND parent, UINT id);
  HWND BoxWindow() const { return m_findBox.hwnd(); }
  bool IsOpen() const { return m_bOpen; }

  // Opens the box (or goes back to it) with its text selected.
  void Open();
  // Closes it: the whole list again, the same item selected.
  void Close();

  // Finds the box's text in list `list` (or, with no text, shows it whole);
  // returns how many rows its list control shows.
  int RowsOf(int list);
  // True while the rows of the list on show are found items.
  bool ShowsFoundItems() const { return m_found.active() && m_found.list() == m_host.ListOnShow(); }
  // The item of the shown list that row `row` shows (-1 for none), and back.
  int ItemOfRow(int row) const { return ShowsFoundItems() ? m_found.ItemAt(row) : row; }
  int RowOfItem(int item) const;
  // The found text in what row `row` shows of its item, to be marked.
  std::vector<markup::Mark> MarksOfRow(int row) const;
  const FoundItems& Found() const { return m_found; }

  // Follows a change of the collection (already made); returns what it did
  // to the rows of the list on show when they are found items.
  std::vector<RowChange> Follow(const CollectionChange& change);

 private:
  void OnTextChanged();

  Host& m_host;
  FindBox m_findBox;
  bool m_bOpen = false;
  FoundItems m_found;
};

}  // namespace stw
