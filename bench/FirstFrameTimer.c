// Wall time from launching a program to its first presented frame: starts the program with its output on a
// pipe, waits for its line "first frame presented at monotonic S s", prints S minus the launch moment in
// milliseconds, and ends the program. A program that shows no frame within 60 s is killed and reported.
// `--mark WHAT` waits for "WHAT presented at monotonic S s" instead (the game's "first scene frame").
// Usage: first_frame_timer [--mark WHAT] PROGRAM [ARGS...]
#define _POSIX_C_SOURCE 200809L
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

enum { kLimitSeconds = 60 };
static pid_t child = 0;

// Killing the program closes its end of the pipe, which ends the wait for its line.
static void OnLimit(int number) {
    (void)number;
    if (child > 0) kill(child, SIGKILL);
}

int main(int argc, char** argv) {
    char mark[256];
    snprintf(mark, sizeof mark, "first frame presented at monotonic ");
    if (argc >= 3 && strcmp(argv[1], "--mark") == 0) {
        snprintf(mark, sizeof mark, "%s presented at monotonic ", argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: first_frame_timer [--mark WHAT] PROGRAM [ARGS...]\n");
        return 2;
    }
    int out[2];
    if (pipe(out) != 0) return 2;
    const double launched = Now();
    child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    close(out[1]);
    signal(SIGALRM, OnLimit);
    alarm(kLimitSeconds);
    FILE* lines = fdopen(out[0], "r");
    char line[512];
    int status = 1;
    while (lines != NULL && fgets(line, sizeof line, lines) != NULL) {
        const char* at = strstr(line, mark);
        if (at == NULL) continue;
        printf("%.2f\n", (atof(at + strlen(mark)) - launched) * 1000.0);
        status = 0;
        break;
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    if (status != 0)
        fprintf(stderr, "first_frame_timer: %s presented no frame within %d s\n", argv[1], kLimitSeconds);
    return status;
}
