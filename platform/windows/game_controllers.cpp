#include "seam/game_controllers.h"

#include "platform/clock.h"
#include "platform/pad_press.h"
#include "platform/windows/game_controllers.h"
#include "platform/windows/pad_slots.h"

#include <windows.h>
#include <xinput.h>

namespace platform {

namespace {

using GetState = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

GetState get_state = nullptr;
PadSlots slots;

static_assert(PadSlots::SLOTS == XUSER_MAX_COUNT);

} // namespace

void start_game_controllers() {
    // Loaded, not linked, so that the game starts on a system without either: its pads are
    // then not read, and the mouse and keys play. Only from the system's own folder.
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
        if (HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            get_state = reinterpret_cast<GetState>(
                reinterpret_cast<void*>(GetProcAddress(library, "XInputGetState")));
            if (get_state) return;
            FreeLibrary(library);
        }
    }
}

void read_pads(std::deque<std::function<void()>>& actions) {
    if (!get_state) return;
    const double now = now_ms();
    for (int slot = 0; slot < PadSlots::SLOTS; ++slot) {
        if (!slots.due(slot, now)) continue;
        XINPUT_STATE state{};
        const bool pad = get_state(slot, &state) == ERROR_SUCCESS;
        const bool held = (state.Gamepad.wButtons & XINPUT_GAMEPAD_A) != 0;
        switch (slots.read(slot, now, pad, held)) {
        case PadSlots::Change::press:
            actions.push_back([slot] { press_pad(slot); });
            break;
        case PadSlots::Change::release:
            actions.push_back([slot] { release_pad(slot); });
            break;
        case PadSlots::Change::none:
            break;
        }
    }
}

double next_pad_read() {
    return slots.next_pad_due();
}

} // namespace platform
