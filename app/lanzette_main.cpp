/*
 * Chooses the language before start-up, whose messages are translated, then runs the event loop.
 */
#include "app/language.h"
#include "app/start_up.h"
#include "platform/event_pump.h"

int main() {
    lanzette::choose_language("");
    lanzette::Main();
    platform::run_event_loop();
}
