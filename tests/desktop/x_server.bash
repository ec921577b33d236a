# Starts an X server of our own for a test or a benchmark: start_x_server SCREEN sets
# X_DISPLAY to its display name and X_SERVER_PID to its process id; false if it does not
# come up.
# -displayfd lets the server take a free number itself, so servers started at once never
# race for one. -noreset, because a server whose last client leaves starts over, and for
# that moment refuses the connections that come (the tests' own probes come and go while
# the game connects).
start_x_server() {
    local screen=$1 named number=""
    named=$(mktemp)
    Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$named" >/dev/null 2>&1 &
    X_SERVER_PID=$!
    for _ in $(seq 100); do
        number=$(tr -d '\n' <"$named")
        [[ -n "$number" ]] && break
        kill -0 "$X_SERVER_PID" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$named"
    [[ -n "$number" ]] || return 1
    X_DISPLAY=":$number"
    # Under load the server may name its display before it answers.
    for _ in $(seq 100); do
        xdpyinfo -display "$X_DISPLAY" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
