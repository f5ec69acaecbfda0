// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Starts a command (a Windows program under Wine) and prints, in milliseconds, how long it took
// until one of the top-level windows it made on the X server first held a painted picture: a
// window at least 200 x 150 whose pixels are not all of one colour, seen from outside through
// DAMAGE events. Then it ends the command's process group. Used by tools/windows/startup-bench.
//
// usage: first-paint TIMEOUT-SECONDS COMMAND [ARGUMENT...]
// exit:  0 and the milliseconds on stdout; 1 when nothing was painted in time

#define _POSIX_C_SOURCE 200809L

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Painted: big enough to be a program's window, and more than one colour in it.
static int painted(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.width < 200 || attributes.height < 150)
        return 0;
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                              (unsigned)attributes.height, AllPlanes, ZPixmap);
    if (image == NULL)
        return 0;
    const unsigned long first = XGetPixel(image, 0, 0);
    int varied = 0;
    for (int y = 0; y < attributes.height && !varied; y += 2)
        for (int x = 0; x < attributes.width && !varied; x += 2)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

static int ignore_errors(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0; // windows come and go under our feet
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s TIMEOUT-SECONDS COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const double timeout_ms = atof(argv[1]) * 1000.0;
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "first-paint: no X display\n");
        return 2;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "first-paint: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    setpgid(child, child);

    double result = -1;
    const int fd = ConnectionNumber(display);
    while (result < 0 && now_ms() - start < timeout_ms) {
        while (XPending(display) && result < 0) {
            XEvent event;
            XNextEvent(display, &event);
            Window window = None;
            if (event.type == MapNotify && event.xmap.event == root) {
                window = event.xmap.window;
                XDamageCreate(display, window, XDamageReportNonEmpty);
            } else if (event.type == damage_event + XDamageNotify) {
                const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
                window = damage->drawable;
                XDamageSubtract(display, damage->damage, None, None);
            }
            if (window != None && painted(display, window))
                result = now_ms() - start;
        }
        if (result >= 0)
            break;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        struct timeval wait = {0, 5000};
        select(fd + 1, &readable, NULL, NULL, &wait);
    }

    kill(-child, SIGKILL);
    waitpid(child, NULL, 0);
    XCloseDisplay(display);
    if (result < 0) {
        fprintf(stderr, "first-paint: nothing painted within %s s\n", argv[1]);
        return 1;
    }
    printf("%.1f\n", result);
    return 0;
}
