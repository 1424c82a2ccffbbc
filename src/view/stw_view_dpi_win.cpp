// The clip window at another DPI: the text items' image, the fonts and the
// places of the form's controls are made anew for it, then laid out.

#include "base/dpi.h"
#include "framework/dpi_win.h"
#include "res/resource.h"
#include "view/stw_view_win.h"

namespace stw {
namespace {

constexpr int kTextItemImageSize = 20;  // at 96 DPI; its icon is drawn in the sizes of 100 to 200 %

}  // namespace

bool CSTWView::MakeTextItemImages(int dpi) {
  const int size = ScaleForDpi(kTextItemImageSize, dpi);
  UniqueImageList images(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 1, 1));
  UniqueIcon icon(static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TEXT_ITEM), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
  if (!images || !icon || ImageList_AddIcon(images.get(), icon.get()) != 0) return false;
  // The list takes the new images before the old ones go.
  if (m_wndTextList) m_wndTextList.SetImageList(images.get());
  m_imlTextItems = std::move(images);
  return true;
}

void CSTWView::KeepFormPlacement() {
  m_nFormDpi = DpiForWindow(hwnd());
  m_formPlacement.clear();
  for (HWND control : {m_wndTabs.hwnd(), m_editItem.hwnd(), m_btnOK.hwnd(), m_btnPaste.hwnd(), m_btnPasteAll.hwnd(),
                       m_btnClearAll.hwnd(), m_btnOptions.hwnd()}) {
    m_formPlacement.emplace_back(control, WindowRectIn(hwnd(), control));
  }
}

void CSTWView::OnDpiChanged(int dpi) {
  // Back at the form's own DPI the fonts it was made with come back too.
  const bool own_dpi = dpi == m_nFormDpi;
  const auto form_font = reinterpret_cast<HFONT>(SendMessageW(hwnd(), WM_GETFONT, 0, 0));
  const auto gui_font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  m_formFont = own_dpi ? UniqueFont() : FontForDpi(form_font, m_nFormDpi, dpi);
  m_tabFont = own_dpi ? UniqueFont() : FontForDpi(gui_font, DpiForWindow(nullptr), dpi);
  HFONT shown_form_font = m_formFont ? m_formFont.get() : form_font;
  for (HWND control : {m_editItem.hwnd(), m_finder.BoxWindow(), m_btnOK.hwnd(), m_btnPaste.hwnd(),
                       m_btnPasteAll.hwnd(), m_btnClearAll.hwnd(), m_btnOptions.hwnd()}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(shown_form_font), TRUE);
  }
  SendMessageW(m_wndTabs.hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(m_tabFont ? m_tabFont.get() : gui_font), TRUE);

  for (const auto& [control, made] : m_formPlacement) {
    const auto scale = [&](LONG pixels) { return RescaleForDpi(pixels, m_nFormDpi, dpi); };
    MoveWindow(control, scale(made.left), scale(made.top), scale(made.right - made.left),
               scale(made.bottom - made.top), TRUE);
  }
  MakeTextItemImages(dpi);
  LayoutControls();
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace stw
