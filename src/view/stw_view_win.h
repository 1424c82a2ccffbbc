#pragma once
// CSTWView, the clip window: the form of template 101 inside the main frame,
// with a tab per clip list, the text, file and picture list controls (one
// shown at a time), the item editor, the button row and the balloon that
// shows an item whole. It
// owns the program's clipboard exchange (watcher, capture, paste) and
// handles every command on lists, items and options.
//
// It is a live view of the collection: the collection reports each change,
// the view passes on only that to the tabs and the list control (which asks
// for the texts it draws), and the item being edited and the item a menu
// was opened on are followed through every change, never kept as a row.

#include <windows.h>
#include <shellapi.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "options/options.h"
#include "clipboard/capture.h"
#include "clipboard/clipboard_exchange_win.h"
#include "controls/html_list_ctrl_win.h"
#include "controls/hyper_edit_win.h"
#include "framework/balloon_tooltip_win.h"
#include "framework/handles_win.h"
#include "framework/icon_button_win.h"
#include "framework/tab_strip_win.h"
#include "framework/view_win.h"
#include "store/collection_change.h"
#include "store/stw_doc.h"
#include "view/command_states.h"
#include "view/clip_finder_win.h"
#include "view/file_icon_cache.h"
#include "view/system_image_list_win.h"
#include "view/view_keys.h"

namespace stw {

class CSTWView : public View, private CaptureView, private CollectionObserver, private ClipFinder::Host {
 public:
  // `options` are the application object's options and switches; the view
  // reads and flips them for the life of the window.
  explicit CSTWView(Options& options);
  ~CSTWView() override;

  // View
  bool CreateView(HWND frame, Document& document) override;
  void OnInitialUpdate() override;
  bool PreTranslateMessage(MSG& msg) override;
  // An editor with changes stores them into the edited item, so that the
  // question to save the collection covers them.
  void StorePendingEdit() override;

  // CommandTarget: the view's own commands; the frame offers the others to
  // the application.
  bool OnCommand(unsigned id) override;
  bool OnCommandState(unsigned id, CommandState& state) override;

  // Makes list `nList` current (-1: list 0) and brings the tabs and the
  // visible list control in line with the document.
  void ShowList(int nList) override;
  bool IsListOfTexts(int list) const;
  bool IsListOfFiles(int list) const;
  CHTMLListCtrl& GetCurrentListCtrl();

  // Files the clipboard changes the watcher has read since the last time, in order.
  void OnDrawClipboard();
  // Pastes the selected item of the visible list into the paste target.
  void PasteSelectedItem(PasteForm form = PasteForm::kAsCopied);

  // Starts watching the clipboard: once for the life of the window (the
  // first initial update calls it). A failure is told once, when the window
  // is up, and the capture switches show it, off and disabled.
  void StartWatching(WatcherCalls calls = {});

  // Looks up the icon of every path again at the next showing of a file list.
  void RefreshFileIcons();

  // For the program's tests and whoever drives the window from outside.
  CSTWDoc& GetDocument() const { return *m_pDocument; }
  ClipboardExchange& Exchange() { return m_exchange; }
  // The notice balloon, which tells why a paste did not reach its target.
  BalloonTooltip& NoticeBalloon() { return m_noticeBalloon; }
  // Shows `text` in the notice balloon over the top of the list on show.
  void ShowNotice(const std::string& text, unsigned duration_ms);
  CHTMLListCtrl& TextList() { return m_wndTextList; }
  CHTMLListCtrl& FileList() { return m_wndFileList; }
  CHTMLListCtrl& PictureList() { return m_wndPictureList; }
  TabStrip& Tabs() { return m_wndTabs; }
  bool IsEditing() const { return m_bEditing; }
  // The item being edited, followed through every change.
  std::optional<ItemPosition> EditedItem() const { return m_editedItem; }
  BalloonTooltip& Tooltip() { return m_tooltip; }
  // The find box and what it finds in the list on show.
  ClipFinder& Finder() { return m_finder; }
  // The system icon the file list shows for `path`.
  int FileIconOf(const std::string& path) { return m_fileIcons.IconOf(path); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  // CaptureView
  void ShowMainWindow() override;
  // CollectionObserver
  void OnCollectionChanged(const CollectionChange& change) override;
  // ClipFinder::Host
  const CSTWDoc& Collection() const override { return GetDocument(); }
  int ListOnShow() const override { return m_nShownList; }
  CHTMLListCtrl& ShownListCtrl() override { return GetCurrentListCtrl(); }
  void OnFindBoxShownOrHidden() override { LayoutControls(); }
  void OnFindEnter() override { PasteSelectedItem(); }

  // What a list control shows (stw_view_rows_win.cpp): item i of its list,
  // asked for when it is drawn, measured or shown in the tooltip. A hidden
  // control keeps the whole list it showed and follows its changes, so that
  // showing that list again costs what one screen costs. Each control shows
  // the lists of one kind.
  class ShownItems : public HtmlListSource {
   public:
    ShownItems(CSTWView& view, ClipKind kind) : m_view(view), m_kind(kind) {}
    // The list whose items the control holds, -1 for none.
    int List() const { return m_nList; }
    void SetList(int list) { m_nList = list; }
    std::string ItemText(int index) override;
    int ItemImage(int index) override;
    std::vector<markup::Mark> ItemMarks(int index) override;
    int ItemKind(int index) override;
    std::string_view ItemPicture(int index) override;
    bool ItemFormatted(int index) override;

   private:
    // The item of the list that row `row` shows.
    int ItemIndexOfRow(int row) const;
    const std::string& ItemOfRow(int row) const;

    CSTWView& m_view;
    ClipKind m_kind;
    int m_nList = -1;
  };
  // A list control and what it holds.
  struct ListPane {
    CHTMLListCtrl* ctrl;
    ShownItems* items;
  };
  // The three, the text list's first.
  std::array<ListPane, 3> ListPanes();
  // The one that shows lists of `kind`.
  ListPane PaneOfKind(std::uint8_t kind);
  // Whether `window` is one of the list controls, and whether it is one
  // whose items have the item menu (texts and pictures).
  bool IsListCtrl(HWND window) const;
  bool HasItemMenu(HWND window) const;
  // Makes `list` the list on show, in `list_ctrl`: its found rows, or the
  // whole list, kept as it was when the control still holds it.
  void ShowRows(CHTMLListCtrl& list_ctrl, ShownItems& items, int list);
  // Passes a change of list `change.list` to the control that holds it.
  void PassChangeToList(const CollectionChange& change);
  void PassRowChange(CHTMLListCtrl& list, const RowChange& change);
  void FollowHeldItems(const CollectionChange& change);
  void EndEditOfLostItem();

  // Posted when the edited item was deleted: the message follows the change.
  static constexpr UINT kEditedItemLost = WM_APP + 1;
  // Posted by the clipboard watcher when snapshots wait to be filed.
  static constexpr UINT kClipboardSnapshots = WM_APP + 2;
  // Posted when the clipboard watcher could not start: told once, when the
  // window is up.
  static constexpr UINT kWatchFailed = WM_APP + 3;

  bool OnCreate();
  void LayoutControls();

  // Sizes at the DPI the window draws at (stw_view_dpi_win.cpp).
  bool MakeTextItemImages(int dpi);
  void KeepFormPlacement();
  void OnDpiChanged(int dpi);
  ShownList CurrentShownList();
  HWND MainWindow() const;
  void ShowItemMenu(POINT screen_point);
  // Tells the user why a paste did not reach its target, if it did not.
  void ReportPaste(PasteOutcome outcome);

  // Tabs and tooltip.
  void RebuildTabs();
  LRESULT OnTabNotify(NMHDR& header);
  void OnTabRClick(const TabStripNotify& notify);
  void OnTabClick(const TabStripNotify& notify);
  LRESULT OnTabLabelUpdate(const TabStripNotify& notify);
  void OnAddList(ClipKind kind);
  void OnTooltipDisplay(TooltipDisplayNotify& display);

  // Item commands.
  LRESULT OnListNotify(NMHDR& header);
  void OnEditItem();
  void OnFocusTopItem();
  void SetEditMode(bool editing);
  void OnMoveItem(unsigned id);
  void OnDeleteItem();
  void OnClearList();
  void OnClearAllLists();
  void OnPaste();
  void OnPasteAll();
  void OnDropFiles(HDROP drop);
  void OnGotoWebSite();

  // Keyboard.
  bool OnViewKey(const MSG& msg);
  KeyPlace PlaceOf(HWND window) const;
  void HideKeyboardCues();
  void ShowKeyboardCues();
  void SwitchList(bool forward);
  void OnRenameCurrentList();
  void DeleteByKey();
  // Shift+F10 or the Menu key in the text or picture list: true when served.
  bool OnContextMenu(HWND from, LPARAM lparam);
  // Where the item menu opens from the keyboard: at the selected item.
  POINT ItemMenuPoint();

  Options& m_options;
  CSTWDoc* m_pDocument = nullptr;

  CHTMLListCtrl m_wndTextList;
  CHTMLListCtrl m_wndFileList;
  CHTMLListCtrl m_wndPictureList;
  UniqueImageList m_imlTextItems;
  IconButton m_btnOptions;
  IconButton m_btnOK;
  IconButton m_btnPaste;
  IconButton m_btnPasteAll;
  IconButton m_btnClearAll;
  TabStrip m_wndTabs;
  CHyperEdit m_editItem;
  bool m_bEditing = false;
  // Focus rectangles show from the first key on.
  bool m_bKeyboardUsed = false;
  std::optional<ItemPosition> m_editedItem;
  // The item the item menu was opened on, while it is open.
  std::optional<ItemPosition> m_menuItem;
  // The list whose items the visible list control shows, -1 for none.
  int m_nShownList = -1;
  ShownItems m_textItems{*this, kTextList};
  ShownItems m_fileItems{*this, kFileList};
  ShownItems m_pictureItems{*this, kPictureList};
  BalloonTooltip m_tooltip;
  ClipFinder m_finder{*this};

  // The form as it was made: its DPI and where its controls were, from
  // which every DPI change scales; its fonts at another DPI.
  int m_nFormDpi = 0;
  std::vector<std::pair<HWND, RECT>> m_formPlacement;
  UniqueFont m_formFont;
  UniqueFont m_tabFont;

  BalloonTooltip m_noticeBalloon;
  ClipboardExchange m_exchange{m_options, *this};
  // Starting the watcher was tried (at the first initial update).
  bool m_bWatchTried = false;
  ShellFileIcons m_shellIcons;
  FileIconCache m_fileIcons{m_shellIcons};
};

}  // namespace stw
