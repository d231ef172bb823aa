// Preloaded into `tread` by bench/first_frame.sh: at the first buffer swap
// (the first finished frame on the screen) it writes the wall-clock time in
// nanoseconds to the file named by TREAD_FIRST_FRAME_OUT and ends the process.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

void SDL_GL_SwapWindow(SDL_Window* window) {
    void (*swap)(SDL_Window*) = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (swap) swap(window);
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    const char* out = getenv("TREAD_FIRST_FRAME_OUT");
    FILE* f = out ? fopen(out, "w") : NULL;
    if (f) {
        fprintf(f, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
        fclose(f);
    }
    _exit(0);
}
