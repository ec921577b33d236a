#include "platform/windows/message_box.h"

#include "platform/windows/dpi.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

// The ids of a message box's text and of its OK button.
constexpr int BOX_TEXT = 0xFFFF;
constexpr int BOX_OK = IDOK;
// The widest that the text is let grow to before it wraps, at the standard DPI.
constexpr int WIDEST_TEXT = 480;

HHOOK hook = nullptr;

// A child's rectangle in its parent's drawing area.
RECT place_of(HWND child, HWND parent) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void dress(HWND box) {
    HWND text = GetDlgItem(box, BOX_TEXT);
    HWND ok = GetDlgItem(box, BOX_OK);
    if (!text) return;
    // Windows scales the box's frame and controls to its monitor; the face, set here, too.
    const UINT dpi = window_dpi(box);
    HFONT face = default_face(dpi);
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(face), TRUE);
    if (ok) SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(face), TRUE);

    std::wstring words(static_cast<std::size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
    words.resize(static_cast<std::size_t>(
        GetWindowTextW(text, words.data(), static_cast<int>(words.size()))));
    HDC dc = GetDC(text);
    HGDIOBJ before = SelectObject(dc, face);
    RECT needed{0, 0, MulDiv(WIDEST_TEXT, static_cast<int>(dpi), STANDARD_DPI), 0};
    DrawTextW(dc, words.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, before);
    ReleaseDC(text, dc);

    const RECT shown = place_of(text, box);
    const int wider = std::max(0L, needed.right - (shown.right - shown.left));
    const int taller = std::max(0L, needed.bottom - (shown.bottom - shown.top));
    if (wider == 0 && taller == 0) return;
    SetWindowPos(text, nullptr, 0, 0, shown.right - shown.left + wider,
                 shown.bottom - shown.top + taller, SWP_NOMOVE | SWP_NOZORDER);
    RECT frame{};
    GetWindowRect(box, &frame);
    SetWindowPos(box, nullptr, frame.left - wider / 2, frame.top - taller / 2,
                 frame.right - frame.left + wider, frame.bottom - frame.top + taller, SWP_NOZORDER);
    if (ok) {
        RECT area{};
        GetClientRect(box, &area);
        const RECT button = place_of(ok, box);
        const int width = button.right - button.left;
        SetWindowPos(ok, nullptr, (area.right - width) / 2, button.top + taller, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
    }
}

LRESULT CALLBACK box_coming(int code, WPARAM w, LPARAM l) {
    if (code == HCBT_ACTIVATE) {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
        dress(reinterpret_cast<HWND>(w));
        return 0;
    }
    return CallNextHookEx(nullptr, code, w, l);
}

} // namespace

void dress_next_message_box() {
    if (!hook) hook = SetWindowsHookExW(WH_CBT, box_coming, nullptr, GetCurrentThreadId());
}

} // namespace platform
