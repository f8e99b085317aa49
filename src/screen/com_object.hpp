#pragma once
// Windows only: a COM interface pointer that is released when it goes, and COM
// started on the calling thread for as long as a ComSession lives. For the
// Windows Imaging Component (PNG files); the program's tests read PNGs with it too.

#include <objbase.h>

#include <utility>

namespace kx::win {

template <typename T>
class ComObject {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;
  ~ComObject() {
    if (p_) p_->Release();
  }

  T* operator->() const { return p_; }
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // Where a call that makes the object puts it.
  T** out() { return &p_; }
  void** out_void() { return reinterpret_cast<void**>(&p_); }

 private:
  T* p_ = nullptr;
};

class ComSession {
 public:
  // A thread that has COM already (a window's, in another model) keeps it as it is.
  ComSession() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ComSession(const ComSession&) = delete;
  ComSession& operator=(const ComSession&) = delete;
  ~ComSession() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  // COM can be used on this thread.
  bool ready() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

}  // namespace kx::win
