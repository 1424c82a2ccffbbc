#pragma once
// The calling thread's COM apartment (single-threaded), entered for the
// object's life; entering again on the same thread only counts up.

#include <windows.h>
#include <objbase.h>

namespace stw {

class ComApartment {
 public:
  ComApartment() : entered_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (entered_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool entered_;
};

}  // namespace stw
