/*
 * Sets up a white-filled context to paint in and, when that is a memory bitmap, copies it in the
 * destructor to the target, which must still be valid then.
 */
#include "controls/mem_dc_win.h"

namespace stw {

CMemDC::CMemDC(HDC target, const RECT* area)
    : m_pTargetDC(target), m_bOffscreen(GetDeviceCaps(target, TECHNOLOGY) != DT_RASPRINTER) {
  if (area) {
    m_rcArea = *area;
  } else {
    GetClipBox(target, &m_rcArea);
  }
  if (m_bOffscreen) {
    memory_dc_.reset(CreateCompatibleDC(target));
    m_bmpBuffer.reset(
        CreateCompatibleBitmap(target, m_rcArea.right - m_rcArea.left, m_rcArea.bottom - m_rcArea.top));
    if (!memory_dc_ || !m_bmpBuffer) {
      // Out of GDI resources: draw straight onto the target rather than nowhere.
      m_bOffscreen = false;
      m_bmpBuffer.reset();
    } else {
      m_pPrevBitmap = SelectObject(memory_dc_.get(), m_bmpBuffer.get());
      SetMapMode(memory_dc_.get(), GetMapMode(target));
      // In MM_TEXT with an area starting at (100, 50), a point drawn at (100, 50) lands on bitmap
      // pixel (0, 0).
      SetWindowOrgEx(memory_dc_.get(), m_rcArea.left, m_rcArea.top, nullptr);
    }
  }
  FillRect(get(), &m_rcArea, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

CMemDC::~CMemDC() {
  if (!m_bOffscreen) return;
  BitBlt(m_pTargetDC, m_rcArea.left, m_rcArea.top, m_rcArea.right - m_rcArea.left, m_rcArea.bottom - m_rcArea.top,
         memory_dc_.get(), m_rcArea.left, m_rcArea.top, SRCCOPY);
  // A bitmap still selected into a context cannot be deleted, so it is swapped out before the
  // members go.
  SelectObject(memory_dc_.get(), m_pPrevBitmap);
}

}  // namespace stw
