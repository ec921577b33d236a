#include "app/start_up.h"
#include "platform/event_pump.h"

int main() {
    lanzette::Main();
    platform::run_event_loop();
}
