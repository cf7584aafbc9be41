// The reference for start-up: a bare SDL2 program that opens a window (720 x 1280, or the size given) with a
// renderer, clears, presents once and exits, printing the monotonic clock at the present as the game does.
// Usage: bare_sdl [WIDTH HEIGHT]
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv) {
    const int width = argc > 2 ? atoi(argv[1]) : 720;
    const int height = argc > 2 ? atoi(argv[2]) : 1280;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    if (renderer == NULL) {
        fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 195, 220, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    printf("first frame presented at monotonic %lld.%06ld s\n", (long long)now.tv_sec, now.tv_nsec / 1000);
    fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
