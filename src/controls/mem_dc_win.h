#pragma once
// CMemDC: an off-screen device context for one paint. Drawing goes into a
// bitmap the size of the area (the target's clip box by default), in the
// target's logical coordinates; destruction copies the picture to the target
// in one BitBlt, so the window never shows a half-drawn state.

#include <windows.h>

#include "framework/handles_win.h"

namespace stw {

class CMemDC {
 public:
  explicit CMemDC(HDC target, const RECT* area = nullptr);
  ~CMemDC();
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

  // The context to draw into: the memory context, or the target itself when
  // printing (a printer gets the drawing directly).
  HDC get() const { return m_bOffscreen ? memory_dc_.get() : m_pTargetDC; }
  const RECT& area() const { return m_rcArea; }

 private:
  UniqueBitmap m_bmpBuffer;
  HGDIOBJ m_pPrevBitmap = nullptr;
  HDC m_pTargetDC;
  RECT m_rcArea{};
  bool m_bOffscreen;
  UniqueMemoryDC memory_dc_;
};

}  // namespace stw
