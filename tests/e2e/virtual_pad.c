/* virtual_pad.c: a game controller that a test plugs into the real game's own process,
 * where no kernel device can be made. Loaded with LD_PRELOAD, it stands in front of
 * SDL_PollEvent, which the game calls on its main thread every frame, and there reads
 * the lines that the test has added to a command file (its path in VIRTUAL_PAD_COMMANDS):
 *   attach              plug in a controller (SDL's virtual joystick)
 *   detach              pull it out
 *   button NAME 0|1     release or press a button: A, B, START, BACK, DPUP, RIGHTSHOULDER...
 *   axis NAME VALUE     move an axis (LEFTX, LEFTY, RIGHTTRIGGER...) to -32768..32767
 * Names are SDL's controller names, in any case. Each line is acted on once, in order,
 * and said on standard error, so that the test can wait for it in the game's log. */
#define _GNU_SOURCE
#include <SDL.h>
#include <ctype.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int (*poll_event_fn)(SDL_Event *);

static FILE *commands;
static long consumed;
static SDL_Joystick *pad;

static void say(const char *what, const char *line) { fprintf(stderr, "virtual pad: %s: %s\n", what, line); }

/* Every button and axis that a controller can have, so that SDL makes a controller
 * mapping for it and its buttons and axes are numbered as SDL's names are. */
static void attach(const char *line)
{
    if (pad != NULL) {
        say("already attached", line);
        return;
    }
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Vornak test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    pad = index < 0 ? NULL : SDL_JoystickOpen(index);
    if (pad == NULL) {
        say(SDL_GetError(), line);
        return;
    }
    /* A trigger's axis runs from -32768 (let go) to 32767 (pressed fully): its
     * starting 0 would read as half pressed from its first move on. */
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    say(SDL_IsGameController(index) ? "attached as a game controller" : "attached, but not as a game controller", line);
}

static void detach(const char *line)
{
    if (pad == NULL) {
        say("not attached", line);
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    pad = NULL;
    int index = -1;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) index = i;
    if (index < 0 || SDL_JoystickDetachVirtual(index) != 0) {
        say("gone already", line);
        return;
    }
    say("detached", line);
}

static void lower(char *text)
{
    for (; *text; ++text) *text = (char)tolower((unsigned char)*text);
}

static void press(const char *line, char *name, long value)
{
    lower(name);
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name);
    if (button == SDL_CONTROLLER_BUTTON_INVALID || value < 0 || value > 1) {
        say("no such button or state", line);
        return;
    }
    if (pad == NULL) {
        say("not attached", line);
        return;
    }
    if (SDL_JoystickSetVirtualButton(pad, button, (Uint8)value) != 0) {
        say(SDL_GetError(), line);
        return;
    }
    say("done", line);
}

static void move(const char *line, char *name, long value)
{
    lower(name);
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name);
    if (axis == SDL_CONTROLLER_AXIS_INVALID || value < SDL_JOYSTICK_AXIS_MIN || value > SDL_JOYSTICK_AXIS_MAX) {
        say("no such axis or value", line);
        return;
    }
    if (pad == NULL) {
        say("not attached", line);
        return;
    }
    if (SDL_JoystickSetVirtualAxis(pad, axis, (Sint16)value) != 0) {
        say(SDL_GetError(), line);
        return;
    }
    say("done", line);
}

static void obey(char *line)
{
    line[strcspn(line, "\r\n")] = '\0';
    char verb[16], name[32];
    long value;
    int fields = sscanf(line, "%15s %31s %ld", verb, name, &value);
    if (fields == 1 && strcmp(verb, "attach") == 0) return attach(line);
    if (fields == 1 && strcmp(verb, "detach") == 0) return detach(line);
    if (fields == 3 && strcmp(verb, "button") == 0) return press(line, name, value);
    if (fields == 3 && strcmp(verb, "axis") == 0) return move(line, name, value);
    if (fields > 0) say("not understood", line);
}

/* Only whole lines: the test may be half-way through writing the last one. */
static void read_commands(void)
{
    if (commands == NULL) {
        const char *path = getenv("VIRTUAL_PAD_COMMANDS");
        if (path == NULL || (commands = fopen(path, "r")) == NULL) return;
    }
    char line[128];
    for (;;) {
        clearerr(commands);
        fseek(commands, consumed, SEEK_SET);
        if (fgets(line, sizeof line, commands) == NULL || strchr(line, '\n') == NULL) return;
        consumed = ftell(commands);
        obey(line);
    }
}

int SDL_PollEvent(SDL_Event *event)
{
    static poll_event_fn real;
    static Uint32 last_read;
    if (real == NULL) real = (poll_event_fn)dlsym(RTLD_NEXT, "SDL_PollEvent");
    /* The game polls until its queue is empty, several times a frame: look every few
     * milliseconds only. */
    Uint32 now = SDL_GetTicks();
    if (now - last_read >= 5) {
        last_read = now;
        read_commands();
    }
    return real(event);
}
